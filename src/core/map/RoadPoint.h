#pragma once

#include <cmath>
#include <vector>

namespace quenwick {

// A position on the map's plane, in world units, y up.
struct MapVector {
  float X = 0.0f;
  float Y = 0.0f;

  MapVector operator+(MapVector other) const { return {X + other.X, Y + other.Y}; }
  MapVector operator-(MapVector other) const { return {X - other.X, Y - other.Y}; }
  MapVector operator*(float factor) const { return {X * factor, Y * factor}; }
  bool operator==(const MapVector&) const = default;

  float SqrMagnitude() const { return X * X + Y * Y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Distance(MapVector a, MapVector b) { return (a - b).Magnitude(); }
  // Two positions are one place when they are closer than floating point can
  // tell apart; the search's "already on this route" test is exact instead.
  static bool Coincide(MapVector a, MapVector b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

// A node of a map's road network. The links are one-way: a road is two-way
// only where both ends list each other, and the order of the list breaks ties
// between equally good ways on.
struct RoadPoint {
  MapVector Position;
  std::vector<const RoadPoint*> RoadPoints;
  // Above 0: passing here gives the hero figure NewFigureNum - 1 (or takes
  // back the one it gave).
  int NewFigureNum = 0;
};

}  // namespace quenwick
