#pragma once
// The renderer's shader sources, without their version line (gl_api.h's kShaderHeader is put
// in front). Written in the common subset of GLSL 3.30 core and GLSL ES 3.00: explicit
// attribute locations, precision qualifiers on declarations, no geometry stages.
namespace sc::frontend::shaders {

// Lit, instanced meshes: colour x texture, directional light with a shadow map, hemisphere
// ambient, noise-threshold dissolve (discard), distance fog.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// Depth only, for the shadow map (dissolved parts cast no shadow either).
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Sky gradient over the whole screen, from a triangle made of gl_VertexID.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Unlit coloured triangles (lines, particles).
extern const char* const kColorVertex;
extern const char* const kColorFragment;

}  // namespace sc::frontend::shaders
