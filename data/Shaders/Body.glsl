// Units and buildings, with their cloth and roofs in the owner's colour.

uniform sampler2D _ExtraTex;  // Red: where the vertex colour applies.

void main() {
  vec4 body = Crisp(_MainTex, uv);
  // Black is no player's colour but that of a unit slain by magic, which is charred all over.
  float charred = step(color.r + color.g + color.b, 0.01) * 0.8;
  float tinted = max(Crisp(_ExtraTex, uv).r, charred);
  fragment = vec4(body.rgb * mix(vec3(1.0), color.rgb, tinted), body.a * color.a);
}
