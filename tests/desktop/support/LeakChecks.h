#pragma once

namespace Velvane::Testing {

// Keeps every graphics driver that is loaded now (Mesa's "*_dri.so", the Vulkan drivers) loaded
// until the process ends. SDL unloads the OpenGL and Vulkan libraries when video stops, and the
// drivers go with them; memory they still point to would then look leaked to LeakSanitizer. Tests
// that start OpenGL or Vulkan call it right after making a context; every test's end calls it too.
void KeepGraphicsDriversLoaded();

}  // namespace Velvane::Testing
