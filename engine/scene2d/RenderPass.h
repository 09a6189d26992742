#pragma once

namespace engine {

class DrawList;
class Renderer;

// The frame's draw: every enabled renderer on an active object records into the draw list, in creation order,
// once for each camera that draws its sorting layer: cameras with a target texture first, then the main camera
// to the screen. The backend calls it once a frame, after LateUpdate.
class RenderPass {
public:
    // Records into a list the backend has cleared and sized; the renderer (when given) sets the screen size and
    // resolves the pictures.
    static void Record(DrawList& list, Renderer* renderer);
    // Clears the list, records and draws it.
    static void Render(DrawList& list, Renderer& renderer);
};

} // namespace engine
