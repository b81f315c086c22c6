// Put in front of every shader. A shader file is a fragment shader that writes `fragment`; its passes are told apart
// by PASS, and the material's keywords are defined as macros.

uniform sampler2D _MainTex;
uniform float _Time;  // Scaled seconds since the start.

in vec2 uv;
in vec2 uv2;
in vec2 uv3;
in vec4 color;
out vec4 fragment;

// Atlases are baked for large screens. Leaning to the finer mip level keeps them crisp on small ones.
vec4 Crisp(sampler2D picture, vec2 at) { return texture(picture, at, -0.4); }

// A premultiplied stain soaks into a surface: it takes the stain's hue but keeps its own light and shade.
vec3 Stained(vec3 surface, vec4 stain) {
  const float kStrongest = 0.62;
  float light = dot(surface, vec3(0.4, 0.6, 0.2));
  return surface * (1.0 - stain.a * kStrongest) + stain.rgb * light * kStrongest;
}
