// The open sea of the campaign map: a tiled bed seen through two sets of drifting ripples.

uniform sampler2D _FluidTex;  // Red and green: the ripples' offset. Blue: their light.

void main() {
  vec3 first = texture(_FluidTex, uv * 1.5 + _Time * vec2(0.02, 0.008)).rgb;
  vec3 second = texture(_FluidTex, uv.yx * 2.3 - _Time * vec2(0.014, 0.017)).rgb;
  vec3 bed = texture(_MainTex, uv + (first.rg + second.rg - 1.0) * 0.03).rgb;
  fragment = vec4(bed + vec3(0.12, 0.2, 0.2) * first.b * second.b, 1.0) * color;
}
