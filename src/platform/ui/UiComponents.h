#pragma once

namespace Engine::UI {

// Registers the interface components (Canvas, RectTransform, Image, Text, Button,
// CanvasGroup) with their fields, so templates can build screens. Safe to call again.
void RegisterUiComponents();

}  // namespace Engine::UI
