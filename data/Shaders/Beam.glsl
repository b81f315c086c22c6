// A magic beam, in the pattern of the element that its keyword names. uv.x runs along it and scrolls, uv.y runs
// across it, and uv2 holds the distances to its two ends. The result is premultiplied.

uniform vec4 _Deep;
uniform vec4 _Bright;

const float kTurn = 6.2831853;

float Hash(float seed) { return fract(sin(seed * 12.9898) * 43758.547); }

// From -1 to 1, with a corner at each whole number.
float Jagged(float along) { return mix(Hash(floor(along)), Hash(floor(along) + 1.0), fract(along)) * 2.0 - 1.0; }

float Strand(float offset, float halfWidth) { return 1.0 - smoothstep(0.0, halfWidth, abs(offset)); }

// x: how much of the beam is here. y: how hot it is, from the deep colour at 0 over the bright one to white at 1.
vec2 Pattern(float along, float across, float loose) {
#if defined(FIRE)
  // Tongues of flame trail back from the edges, each side in its own rhythm.
  float edge = abs(across);
  float phase = along + edge * 0.9 + step(0.0, across) * 0.37;
  float lick = sin(phase * kTurn * 1.3) * 0.2 + sin(phase * kTurn * 3.1 - _Time * 11.0) * 0.13;
  float heat = 1.0 - edge * 1.3 + lick * min(edge * 2.5, 1.0) + 0.06 * sin(along * kTurn * 2.0);
  return vec2(max(smoothstep(0.0, 0.22, heat) * min(8.0 - 8.0 * edge, 1.0), Strand(across, 1.0) * 0.6), heat * abs(heat));
#elif defined(FROST)
  float facet = abs(fract(along * 2.0) * 2.0 - 1.0);
  float crystal = smoothstep(0.0, 0.06, 0.2 + 0.42 * facet - abs(across));
  float face = step(0.0, across * (fract(along * 2.0) - 0.5));
  return vec2(max(crystal, Strand(across, 1.0) * 0.7), crystal * (0.3 + 0.35 * face) + Strand(across, 0.14) * 0.6);
#elif defined(LIGHT)
  float rays = sin(across * 14.0 + _Time * 2.0) * sin(across * 9.0 - _Time * 3.0);
  float pulse = 0.08 * sin(along * kTurn);
  return vec2(Strand(across, 1.0) * (0.95 + 0.35 * rays), Strand(across, 0.75 + pulse) + 0.12 * rays);
#elif defined(LIGHTNING)
  float strike = Hash(mod(floor(_Time * 15.0), 97.0)) * 50.0;
  float bolt = across - (Jagged(along * 3.0 + strike) * 0.5 + Jagged(along * 9.0 + strike) * 0.14) * loose;
  float fork = across - (Jagged(along * 4.0 - strike) * 0.62 + Jagged(along * 13.0 - strike) * 0.14) * loose;
  return vec2(max(Strand(bolt, 0.4), Strand(fork, 0.17)), max(Strand(bolt, 0.17) * 1.3, Strand(fork, 0.07)));
#else
  float twist = sin(along * kTurn) * 0.58 * loose;
  float helix = max(Strand(across - twist, 0.3), Strand(across + twist, 0.3));
  return vec2(max(helix, Strand(across, 1.0) * 1.1), helix * 0.72 - Strand(across, 0.55) * (1.0 - helix));
#endif
}

void main() {
  float fromEnds = min(uv2.x, uv2.y);
  vec2 beam = Pattern(uv.x, uv.y * 2.0 - 1.0, min(fromEnds / 45.0, 1.0));
  float cover = clamp(beam.x, 0.0, 1.0) * smoothstep(0.0, 14.0, fromEnds) * color.a;
  // Less than no heat darkens.
  vec3 light = mix(_Deep.rgb * (1.0 + min(beam.y, 0.0)), _Bright.rgb, clamp(beam.y * 1.7, 0.0, 1.0));
  light = mix(light, vec3(1.0), clamp(beam.y * 2.5 - 1.5, 0.0, 1.0));
  fragment = vec4(light * cover, cover * 0.92);
}
