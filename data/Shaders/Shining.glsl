// A particle that shines in the vertex colour and whitens where its texture is densest. It covers only part of what
// lies behind it, so that a crowd of them grows brighter. The result is premultiplied.

uniform float _Heart;  // How white the densest places are.

void main() {
  vec4 texel = texture(_MainTex, uv);
  float cover = texel.a * color.a;
  vec3 light = mix(color.rgb, vec3(1.0), texel.a * texel.a * _Heart) * texel.rgb;
  fragment = vec4(light * cover * 1.1, cover * 0.85);
}
