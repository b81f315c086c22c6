// The one vertex shader. Positions arrive in world units.

uniform vec4 _View;  // Scale and offset from world units to clip space.
uniform float _ScaleX;  // -1 mirrors the geometry about the world's y axis.

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec2 inUv2;
layout(location = 3) in vec2 inUv3;
layout(location = 4) in vec4 inColor;

out vec2 uv;
out vec2 uv2;
out vec2 uv3;
out vec4 color;

void main() {
  uv = inUv;
  uv2 = inUv2;
  uv3 = inUv3;
  color = inColor;
  gl_Position = vec4(inPosition * vec2(_ScaleX, 1.0) * _View.xy + _View.zw, 0.0, 1.0);
}
