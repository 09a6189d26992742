/*
 * Changes single components of a transform's position, local position or local scale. Each setter
 * copies the whole vector, replaces the named components and writes the vector back, because the
 * transform is read and set here by whole vectors.
 */
#include "foundation/TransformExtension.h"

using engine::Transform;
using engine::Vector3;

void TransformExtension::setXPosition(Transform& t, float x) {
    Vector3 p = t.position();
    p.x = x;
    t.setPosition(p);
}
void TransformExtension::setYPosition(Transform& t, float y) {
    Vector3 p = t.position();
    p.y = y;
    t.setPosition(p);
}
void TransformExtension::setZPosition(Transform& t, float z) {
    Vector3 p = t.position();
    p.z = z;
    t.setPosition(p);
}
// Both components go in with one write, so the transform is never set to a half-changed position.
void TransformExtension::setXYPositions(Transform& t, float x, float y) {
    Vector3 p = t.position();
    p.x = x;
    p.y = y;
    t.setPosition(p);
}
// From here the local position is read and written, so x is not a world coordinate as in
// setXPosition.
void TransformExtension::setXLocalPosition(Transform& t, float x) {
    Vector3 p = t.localPosition();
    p.x = x;
    t.setLocalPosition(p);
}
void TransformExtension::setYLocalPosition(Transform& t, float y) {
    Vector3 p = t.localPosition();
    p.y = y;
    t.setLocalPosition(p);
}
void TransformExtension::setZLocalPosition(Transform& t, float z) {
    Vector3 p = t.localPosition();
    p.z = z;
    t.setLocalPosition(p);
}
void TransformExtension::setXYLocalPositions(Transform& t, float x, float y) {
    Vector3 p = t.localPosition();
    p.x = x;
    p.y = y;
    t.setLocalPosition(p);
}
void TransformExtension::setYScale(Transform& t, float y) {
    Vector3 s = t.localScale();
    s.y = y;
    t.setLocalScale(s);
}
void TransformExtension::setXYScale(Transform& t, float x, float y) {
    Vector3 s = t.localScale();
    s.x = x;
    s.y = y;
    t.setLocalScale(s);
}
