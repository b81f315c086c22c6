// The texture times the vertex colour.

void main() { fragment = Crisp(_MainTex, uv) * color; }
