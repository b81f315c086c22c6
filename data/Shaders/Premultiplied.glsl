// The texture, whose colours are already multiplied by its alpha, times the vertex colour.

void main() { fragment = Crisp(_MainTex, uv) * vec4(color.rgb * color.a, color.a); }
