// Bases and heads, which are cut from the level's own opaque picture. With STAINED, uv2 is the place on the field.

uniform sampler2D _ExtraTex;  // Red: the alpha. Green: where the vertex colour applies.
uniform sampler2D _BloodTex;
uniform sampler2D _StainTex;
uniform float _ScaleX;

void main() {
  vec2 extra = Crisp(_ExtraTex, uv).rg;
  vec3 decor = Crisp(_MainTex, uv).rgb * mix(vec3(1.0), color.rgb, extra.g);
#ifdef STAINED
  // What stands above the ground catches only a little.
  vec4 stain = texture(_StainTex, vec2((uv2.x - 0.5) * _ScaleX + 0.5, uv2.y));
  decor = Stained(decor, stain * texture(_BloodTex, uv2).r * 0.4);
#endif
  fragment = vec4(decor, extra.r * color.a);
}
