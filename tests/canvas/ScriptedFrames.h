#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Image.h"
#include "canvas/Shader.h"

// Frames scripted in a few letters, drawn the same way by every test that compares two ways of
// drawing them (the frame memo against drawing in full, draw threads against one thread).
namespace Velvane::Gfx::Testing {

constexpr int kScriptWidth = 40;
constexpr int kScriptHeight = 24;

// Draws the calls of a little script onto a canvas. Frames are separated by '|'; each call is a
// letter and a number that varies it:
//   C<n>  Clear of the whole target with colour n
//   Q<n>  one vertex draw of two textured quads over the target, the second shifted by n/8 pixel
//   H<n>  the same draw, only the second quad's last corner moved down by n/8 pixel: the quad's
//         first triangle stays, its second (drawn together with it in one frame) changes
//   A<n>  the same draw, only the first quad's first corner moved right by n/8 pixel
//   V<n>  colour-interpolated triangles over most of the target, a corner moved by n
//   R<n>  a small rectangle at x = n
//   G<n>  a gradient painted within a rectangular clip, its end at n
//   M<n>  a large rectangle drawn under a translation by n
//   E<n>  the opacity ramp at opacity n/10, its shader made afresh for every call
//   W     Q0 drawn with the other kernel table (the process-wide one switched for it)
//   L     a layer with a rectangle in it
//   P     a rectangle under a clip that is not a rectangle
//   O     a paint of a shader the canvas cannot compare
//   K<n>  a rectangle over the target under a rectangular clip whose right edge is at 20 + n:
//         only the clip changes with n
//   T<n>  V0's triangles, only the green of the first corner raised by 20 n
//   N<n>  V0's triangles without their colours (n = 0) or with them (n = 1)
//   X<n>  Q0 without texture coordinates (n = 0, the texture laid in the target's own space) or
//         with them (n = 1)
//   Z<n>  n triangles without indices, each beside the last; only how many changes with n
//   Y<n>  V0's corners with n more triangles in their indices; only how many changes with n
//   J<n>  Y2, only its last triangle's third index 3 - n: as many indices naming other corners
//   U<n>  Q0, only its texture coordinates moved right by n/2
//   B<n>  a large rectangle drawn with blend mode n (0 source over, 1 plus); only the mode changes
//   F     the canvas flushed
class Scene {
public:
    Scene();
    void Draw(Canvas& canvas, char kind, int n) const;

private:
    std::shared_ptr<const Image> image_;
    ShaderRef texture_;
};

// The opacity ramp effect's shader at the opacity.
ShaderRef MakeOpacityRamp(float opacity);

// The first pixel where a and b differ, or an empty text.
std::string FirstDifference(const PixmapView& a, const PixmapView& b);

// Calls f(letter, number) for each call of the script, and f('!', 0) for each '!'.
template <class F>
void ForEachCall(const std::string& script, F&& f) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == ' ' || c == '|') {
            continue;
        }
        int n = 0;
        while (i + 1 < script.size() && script[i + 1] >= '0' && script[i + 1] <= '9') {
            n = n * 10 + (script[++i] - '0');
        }
        f(c, n);
    }
}

// Plays the calls of a script (no '!') on the canvas.
void PlayOn(Canvas& canvas, const Scene& scene, const std::string& script);

// Scripts of several frames each, '!' where two ways of drawing them must agree.
struct ScriptCase {
    const char* name;
    const char* script;
    bool restores;  // the frame memo puts a snapshot back at least once
};
const std::vector<ScriptCase>& ScriptCases();

}  // namespace Velvane::Gfx::Testing
