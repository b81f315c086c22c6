// The vertex colour alone.

void main() { fragment = color; }
