#pragma once

#include "engine/Transform.h"

// Sets one or two components of a transform's position or scale and keeps the others.
class TransformExtension {
public:
    static void setXPosition(engine::Transform& t, float x);
    static void setYPosition(engine::Transform& t, float y);
    static void setZPosition(engine::Transform& t, float z);
    static void setXYPositions(engine::Transform& t, float x, float y);
    static void setXLocalPosition(engine::Transform& t, float x);
    static void setYLocalPosition(engine::Transform& t, float y);
    static void setZLocalPosition(engine::Transform& t, float z);
    static void setXYLocalPositions(engine::Transform& t, float x, float y);
    static void setYScale(engine::Transform& t, float y);
    static void setXYScale(engine::Transform& t, float x, float y);
};
