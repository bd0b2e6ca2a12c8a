// Pictures of the toolbar strip: its 640 x 30 background and the 22 x 22 button faces in their
// four looks (normal, hover, pressed, disabled), each drawn over the background at its button.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace tavrin::gen {

enum class FaceLook { Normal, Hover, Pressed, Disabled };

struct FaceResource {
    int id;
    std::string name;  // used in the file name
    Canvas image;
};

constexpr int ToolbarWidth = 640;
constexpr int ToolbarHeight = 30;
constexpr int FaceSize = 22;
constexpr int FaceTop = 4;

Canvas makeToolbarBackground();
Colour clockPanelColour();
// Every button face of the strip, with its id.
std::vector<FaceResource> makeToolbarFaces(const Canvas& background);

}  // namespace tavrin::gen
