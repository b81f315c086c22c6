// The battlefield's painted ground, with its water or lava set in motion and the battle's stains on it.
// uv is the picture, uv2 its mask in the same atlas, uv3 the place on the unmirrored field.

uniform sampler2D _FluidTex;  // Red and green: a ripple's offset. Blue: its light.
uniform sampler2D _BloodTex;  // Red: how well the ground takes a stain.
uniform sampler2D _StainTex;  // Premultiplied, and never mirrored.
uniform vec4 _Tint;           // Of the light on the fluid.
uniform vec4 _Distortion;     // The flow in x and y, the ripples' strength in w.
uniform float _ScaleX;

const vec2 kField = vec2(1680.0, 840.0);
const float kSwellLength = 260.0;
const float kChopLength = 170.0;

// From 0 to 1 and back once for each whole number, without corners.
vec2 Wave(vec2 phase) { return smoothstep(0.0, 1.0, abs(fract(phase) * 2.0 - 1.0)); }

// The light that the passing clouds leave.
float Daylight(vec2 place) {
  vec2 sky = place / vec2(1150.0, 700.0) + _Time * vec2(-0.016, 0.006);
  vec2 clouds = Wave(sky + 0.22 * Wave(sky.yx * vec2(1.7, 1.3)));
  return 1.02 - 0.17 * smoothstep(0.3, 0.7, clouds.x * clouds.y);
}

void main() {
  // Red: fluid. Green: distance from the shore. Blue: sunlight.
  vec3 mask = texture(_MainTex, uv2).rgb;
  vec2 place = uv3 * kField;
  vec2 flow = _Distortion.xy * _Time;
  vec3 swell = texture(_FluidTex, place / kSwellLength + flow * 0.22).rgb;
  vec3 chop = texture(_FluidTex, place.yx / kChopLength - flow * 0.16 + swell.rg * 0.04).rgb;

  vec2 ripple = (swell.rg + chop.rg - 1.0) * mask.r * min(mask.g * 4.0, 1.0) * _Distortion.w;
  vec3 ground = Crisp(_MainTex, uv + ripple * vec2(0.12, 0.2)).rgb;

  float glint = mask.b * swell.b * chop.b * 0.5;
  float surf = smoothstep(0.6, 1.0, abs(fract(mask.g * 3.5 + _Time * 0.25 + swell.r * 0.8) * 2.0 - 1.0));
  ground += _Tint.rgb * mask.r * (glint + 0.25 * surf * max(1.0 - mask.g * 2.5, 0.0));

  vec4 stain = texture(_StainTex, vec2((uv3.x - 0.5) * _ScaleX + 0.5, uv3.y));
  // Its grain is noise, so it needs no filtering.
  float soak = texelFetch(_BloodTex, ivec2(uv3 * 0.9999 * vec2(textureSize(_BloodTex, 0))), 0).r;
  fragment = vec4(Stained(ground, stain * soak) * Daylight(place), 1.0);
}
