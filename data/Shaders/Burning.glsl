// A particle of fire. Its texture's density times the vertex alpha is its heat, so it burns away from its edges,
// cooling from yellow over orange to red. The result is premultiplied.

void main() {
  vec4 texel = texture(_MainTex, uv);
  float heat = texel.a * texel.r * color.a * 1.4;
  vec3 light = vec3(0.75 + heat * 1.2, heat * heat * 0.75 + heat * 0.2, heat * heat * heat * 0.3);
  float cover = smoothstep(0.06, 0.5, heat);
  fragment = vec4(min(light, 1.0) * cover * 0.8, cover * 0.68);
}
