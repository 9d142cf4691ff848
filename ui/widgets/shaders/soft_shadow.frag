#version 440
// A soft shadow: a rounded rectangle of `color`, inset by `margin` from the item's edges and
// blurred with a Gaussian of deviation `deviation` (the blur of its edge, worked out directly
// rather than sampled).

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float margin;
    float cornerRadius;
    float deviation;
    vec4 color;
};

// erf(x), within 2e-4 (Abramowitz and Stegun 7.1.27 with Winitzki's constant).
float erf_approx(float x) {
    float x2 = x * x;
    float a = 0.147;
    float t = sqrt(1.0 - exp(-x2 * (1.2732395 + a * x2) / (1.0 + a * x2)));
    return x < 0.0 ? -t : t;
}

void main() {
    vec2 p = qt_TexCoord0 * itemSize;
    vec2 halfSize = itemSize * 0.5 - vec2(margin);
    float r = min(cornerRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - itemSize * 0.5) - (halfSize - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float alpha = deviation > 0.0 ? 0.5 - 0.5 * erf_approx(d / (deviation * 1.4142136))
                                  : clamp(0.5 - d, 0.0, 1.0);
    fragColor = color * (alpha * qt_Opacity);
}
