// An animated figure: the frame at uv fades into the one at uv2 by uv3.x. The result is premultiplied.

uniform sampler2D _ExtraTex;  // Red: where the hue applies.
uniform vec4 _HueColor;
uniform vec4 _Color;

vec4 Frame(vec2 at) {
  vec4 texel = Crisp(_MainTex, at);
  texel.rgb *= mix(vec3(1.0), _HueColor.rgb, texture(_ExtraTex, at).r);
  return vec4(texel.rgb * texel.a, texel.a);
}

void main() {
  vec4 figure = mix(Frame(uv), Frame(uv2), uv3.x);
  vec4 tint = _Color * color;
  fragment = figure * vec4(tint.rgb * tint.a, tint.a);
}
