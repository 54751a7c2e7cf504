#pragma once
// Registers the user-interface component types with the scene-data registry:
//   Graphic (base), Image, Text, Canvas, CanvasScaler, RectTransform, CanvasGroup,
//   Selectable (base), Button, HoldButton, and their enumerations.
namespace sc {

void registerUiTypes();

}  // namespace sc
