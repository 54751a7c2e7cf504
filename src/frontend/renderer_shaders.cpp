/*
 * Holds the GLSL for four vertex and fragment pairs: instanced scene meshes, their shadow depth,
 * the sky and plain coloured triangles. The scene and shadow pairs share one attribute block, so
 * the same instance data drives both, and the scene fragment shader compares against depth laid
 * out by the same uShadowMatrix. Each pair's outputs and inputs link by name and type, so change a
 * varying on both sides together.
 */
#include "frontend/renderer_shaders.h"

namespace sc::frontend::shaders {

// Attribute locations shared with the renderer's vertex arrays: 0 position, 1 normal, 2 uv,
// 3-6 model matrix columns, 7 colour, 8 params (dissolve, offset x, offset y, flags).
#define SC_INSTANCE_INPUTS                      \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n"   \
    "layout(location = 2) in vec2 aUv;\n"       \
    "layout(location = 3) in vec4 iModel0;\n"   \
    "layout(location = 4) in vec4 iModel1;\n"   \
    "layout(location = 5) in vec4 iModel2;\n"   \
    "layout(location = 6) in vec4 iModel3;\n"   \
    "layout(location = 7) in vec4 iColor;\n"    \
    "layout(location = 8) in vec4 iParams;\n"

// Dividing the normal by the squared column lengths undoes the scale twice, and the matrix puts it
// back once: with x scaled by 2, a normal of (1,0,0) becomes 1/4 and then 1/2, the inverse scale.
// The 1e-8 floor avoids dividing by zero for a flattened axis. iParams.w carries bit flags as a
// float, hence the rounding: 3 sets both bit 0 (receives shadow) and bit 1 (uv from world
// position, one unit per 20 world units).
const char* const kSceneVertex = SC_INSTANCE_INPUTS R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vNoiseUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Exact for rotation x scale: the inverse transpose without an inverse.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    bool worldUv = (int(iParams.w + 0.5) / 2) % 2 == 1;
    vUv = worldUv ? world.xz * 0.05 : aUv + iParams.yz;
    vNoiseUv = aUv * 1.5 + aPosition.xz * 0.5;
    vColor = iColor;
    vParams = iParams;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Dissolve discards noise below the threshold and fades an orange rim over the next 0.06: at 0.5,
// noise 0.47 is cut, 0.53 glows at half and 0.56 not at all. In lit(), points outside the shadow
// map count as lit, and the depth bias grows from 0.0008 to 0.0033 as the surface turns from the
// light, against self-shadowing. The half-texel offsets assume a 2048 map; two of four samples
// passing at strength 0.6 gives 0.7. uPointCount must not exceed 8, the size of the arrays.
const char* const kSceneFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vNoiseUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform float uTextureMix;
uniform sampler2D uNoise;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
layout(location = 0) out vec4 fragColor;

vec3 pointLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 to = uPointPosition[i] - vWorld;
        float d = length(to);
        float fall = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        sum += uPointColor[i] * (fall * fall) * (0.35 + 0.65 * max(dot(n, to / max(d, 0.001)), 0.0));
    }
    return sum;
}

float lit(vec3 n) {
    if ((int(vParams.w + 0.5) % 2) == 0 || uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, uToLight), 0.0, 1.0);
    p.z -= 0.0008 + 0.0025 * slope;
    vec2 texel = vec2(1.0 / 2048.0);
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
    return mix(1.0, s * 0.25, uShadowStrength);
}

void main() {
    float glow = 0.0;
    if (vParams.x > 0.0) {
        float n = texture(uNoise, vNoiseUv).r;
        if (n < vParams.x) discard;
        glow = 1.0 - smoothstep(0.0, 0.06, n - vParams.x);
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb * mix(vec3(1.0), texture(uTexture, vUv).rgb, uTextureMix);
    if ((int(vParams.w + 0.5) / 2) % 2 == 1) {
        // World-fixed surfaces (the ground): a slow second layer hides the tiling.
        base *= mix(0.8, 1.15, texture(uNoise, vWorld.xz * 0.013).r);
    }
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient + uLightColor * diffuse * lit(n) + pointLight(n));
    color += glow * vec3(1.0, 0.55, 0.15);
    float fog = 1.0 - exp(-distance(vWorld, uEye) * uFogDensity);
    fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

// The noise uv must stay the same formula as in kSceneVertex, or the holes in the shadow would not
// match those in the mesh.
const char* const kShadowVertex = SC_INSTANCE_INPUTS R"(
uniform mat4 uShadowMatrix;
out vec2 vNoiseUv;
out float vDissolve;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNoiseUv = aUv * 1.5 + aPosition.xz * 0.5;
    vDissolve = iParams.x;
    gl_Position = uShadowMatrix * (model * vec4(aPosition, 1.0));
}
)";

// Writes no colour; the discard alone shapes the depth. The comparison matches the scene's, and a
// dissolve of 0 skips the noise.
const char* const kShadowFragment = R"(
precision highp float;
in vec2 vNoiseUv;
in float vDissolve;
uniform sampler2D uNoise;
void main() {
    if (vDissolve > 0.0 && texture(uNoise, vNoiseUv).r < vDissolve) discard;
}
)";

// Needs no vertex attributes, just a draw of three vertices: ID 2 gives x = 0 * 4 - 1 = -1 and y =
// 2 * 2 - 1 = 3. Depth is mid-range, not the far plane, so draw order or depth state has to keep
// the sky behind the scene.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle covering the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The view ray is the difference of the pixel's unprojected far and near points. Testing up > 0
// gives a flat horizon colour below eye level and keeps pow() off negative bases, which GLSL
// leaves undefined. The sun is a tight disc (power 600) plus a wide, faint halo (power 12).
const char* const kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToLight;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    vec3 color = up > 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : uHorizon;
    float sun = max(dot(dir, uToLight), 0.0);
    color += uSunColor * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(color, 1.0);
}
)";

// Positions are taken as world space, with no model matrix. Location 1 is colour here but the
// normal in the instanced layout, so the vertex arrays are not interchangeable.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha passes through unchanged, so any transparency depends on the blend state at the draw.
const char* const kColorFragment = R"(
precision highp float;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

#undef SC_INSTANCE_INPUTS

}  // namespace sc::frontend::shaders
