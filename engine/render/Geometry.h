#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

// A vertex in device pixels (origin top left, y down), laid out as SDL_Vertex so a backend can hand the
// buffer over as it is: position, 8-bit colour, texture coordinate.
struct Vertex {
    Vector2 position;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Vector2 uv;
};
static_assert(sizeof(Vertex) == 20);

uint8_t ToByte(float channel);

// Triangles for the draw commands, in device pixels; the buffers keep their storage between frames.
class Geometry {
public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    Geometry();
    void clear() {
        vertices.clear();
        indices.clear();
    }

    // Maps a command's space to device pixels of a target `height` pixels tall.
    static Affine2 ToDevice(Space space, const Camera& camera, int height);
    // A screen rectangle (y up) as a device rectangle (y down).
    static Rect ClipToDevice(const Rect& screen, int height);

    // The quad of a Quad or Text command, its local rectangle size x pivot through the transform.
    void quad(const Affine2& toDevice, const Affine2& transform, Vector2 size, Vector2 pivot, Rect uv, bool flipX,
              bool flipY, const Color& color);
    void fill(const Affine2& toDevice, const DrawCommand& fill, const Color& color);
    // A strip with mitred joins (limited to twice the width) and per-point width and colour.
    void line(const Affine2& toDevice, std::span<const LinePoint> points, bool loop);

    // Cuts the triangles added since the two marks to a device rectangle, so clipping needs nothing of
    // the backend (and does not depend on how it scales small textures under a clip).
    void clip(const Rect& device, size_t firstVertex, size_t firstIndex);

    // How many device pixels one unit of local space spans under the map (the mean of both axes).
    static float Scale(const Affine2& m);

private:
    int addVertex(Vector2 p, const Color& c, Vector2 uv);
    std::vector<Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
};

} // namespace engine
