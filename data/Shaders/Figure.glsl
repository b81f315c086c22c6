// An animated figure: the frames at uv and uv2, weighted by uv3. The result is premultiplied.

uniform sampler2D _ExtraTex;  // Red: where the hue applies.
uniform vec4 _HueColor;
uniform vec4 _Color;

vec4 Frame(vec2 at) {
  vec4 texel = Crisp(_MainTex, at);
  texel.rgb *= mix(vec3(1.0), _HueColor.rgb, texture(_ExtraTex, at).r);
  return vec4(texel.rgb * texel.a, texel.a);
}

void main() {
  vec4 figure = Frame(uv) * uv3.x + Frame(uv2) * uv3.y;
  vec4 tint = _Color * color;
  fragment = figure * vec4(tint.rgb * tint.a, tint.a);
}
