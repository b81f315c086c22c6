// A separable blur. Odd passes run across and even ones down; passes 1-2, 3-4 and 5-6 have ever wider kernels.
// Pass 0 copies.

uniform float _Radius;  // Texels between two taps.

const int kReach = (PASS + 1) / 2;

vec4 Tap(vec2 at) {
  vec4 texel = texture(_MainTex, at);
#ifdef GAMMA_CORRECTION
  texel.rgb *= texel.rgb;
#endif
  return texel;
}

void main() {
  vec2 stride = (PASS % 2 == 1 ? vec2(_Radius, 0.0) : vec2(0.0, _Radius)) / vec2(textureSize(_MainTex, 0));
  vec4 sum = vec4(0.0);
  for (int i = -kReach; i <= kReach; ++i) sum += Tap(uv + stride * float(i)) * float(kReach + 1 - abs(i));
  fragment = sum / float((kReach + 1) * (kReach + 1));
#ifdef GAMMA_CORRECTION
  fragment.rgb = sqrt(fragment.rgb);
#endif
}
