#pragma once
// Scene-data registration of the looks module:
//   MeshRenderer  mesh, color, materialName, castShadows, receiveShadows
//   Camera        fieldOfView, nearClip, farClip, depth, clearColor, orthographic,
//                 orthographicSize
//   Light         lightType, color, intensity, range, spotAngle, shadows
//   LineRenderer  positions, width, color, loop, useWorldSpace
//   Animator      parameters (AnimatorParameter records), speed; ops SetTrigger, ResetTrigger
// Enumerations PrimitiveMesh, LightType, AnimatorParameterKind.
namespace sc {

void registerLooksTypes();

}  // namespace sc
