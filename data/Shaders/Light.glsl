// A glow that fades out from uv (0, 0) to the unit circle.

void main() {
  float falloff = max(1.0 - dot(uv, uv), 0.0);
  fragment = vec4(color.rgb, color.a * falloff * falloff);
}
