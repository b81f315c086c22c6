/*
 * Builds, places and destroys the pieces that show a running skill. They are built on enabling and
 * destroyed on disabling, and while a level is loaded each animation step moves them to the points
 * last written to the effect. A piece without a template is null, so placing tests for it.
 */
#include "scene/field/Vfx_Magic.h"

#include "engine/ModelBody_Level.h"
#include "platform/core/Clock.h"

namespace Kelvane::Fenwar2 {
namespace {

void Face(Object& piece, Vec3 point) {
  // Starts from the piece's own position, which must therefore be set first. From (0, 420) toward
  // (0, 0) the way is (0, -420) and the angle -90.
  const Vec3 way = point - piece.LocalPosition();
  piece.SetLocalAngle(std::atan2(way.y, way.x) * kRadiansToDegrees);
}

// The length of the matrix's first column is the scale along x, which stands for the other axes
// too.
float WorldScaleOf(const Object& object) { return glm::length(object.LocalToWorld()[0]); }

}  // namespace

void Vfx_Magic::OnAnimate() {
  if (Zelt::ModelBody_Level::Body().IsLoaded()) PlacePieces();
}

Object* Vfx_Magic::Spawn(const Template& piece) const { return piece ? &piece.Instantiate(&Owner()) : nullptr; }

void Vfx_Magic::Remove(Handle<Object>& piece) {
  // The handle is emptied along the way, so a second call does nothing.
  if (Object* object = std::exchange(piece, nullptr)) object->Destroy();
}

void Vfx_MagicBeam::SpawnBeam() {
  if (!beamLineRendererTemplate) return;
  beamStart = Spawn(beamStartTemplate);
  beamEnd = Spawn(beamEndTemplate);
  beam = Spawn(beamLineRendererTemplate);
  line = beam->Get<LineRenderer>();
  if (!line) return;
  line->startWidth = line->endWidth = lineWidth;
  line->widthMultiplier = WorldScaleOf(Owner());
}

void Vfx_MagicBeam::RemoveBeam() {
  for (Handle<Object>* piece : {&beam, &beamStart, &beamEnd}) Remove(*piece);
}

void Vfx_MagicBeam::PlacePieces() {
  if (line) PlaceLine();
  if (beamStart) beamStart->SetLocalPosition(start);
  if (beamEnd) {
    beamEnd->SetLocalPosition(end);
    beamEnd->SetLocalScale(Vec3(endScale));
  }
  if (beamStart && beamEnd) {
    Face(*beamStart, end);
    Face(*beamEnd, start);
  }
}

void Vfx_MagicBeam::PlaceLine() {
  // The repeats grow with the beam, so its texture is not stretched: 400 units at a repeat length
  // of 100 make 4.
  line->material.mainTextureScale = {glm::distance(start, end) / textureLengthScale, 1};
  line->material.mainTextureOffset.x -= Clock::DeltaTime() * textureScrollSpeed;
  line->positions = {start, end};
  line->startWidth = line->endWidth = lineWidth * WorldScaleOf(Owner()) * endScale;
}

void Vfx_MagicSpray::PlacePieces() {
  if (!spray) return;
  spray->SetLocalPosition(from);
  Face(*spray, to);
}

void Vfx_Upright::OnAnimate() {
  // Cancels the direct parent's own turn only; a rotation further up still applies.
  if (const Object* piece = Owner().Parent()) Owner().SetLocalRotation(glm::inverse(piece->LocalRotation()));
}

}  // namespace Kelvane::Fenwar2
