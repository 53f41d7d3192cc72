#pragma once
// The part of a segment that lies within a box, on the segment's true line at any distance: for a
// point so far outside its area's box that the line walk's steps lose their meaning (a double far
// out holds no unit steps and a slope times a huge distance is off by whole cells). Every decision
// rests on an exact sign of orientation; the points found on the box's edges are within a small
// fraction of a cell of the true line.

namespace vcclip {

struct Point {
    double x;
    double y;
};

// The sign (-1, 0 or 1) of the cross product (b - a) x (c - a), exact for every finite double
// (no rounding, no overflow).
int orientation(Point a, Point b, Point c);

// The part of the segment from a to b within the closed box [left, right] x [top, bottom]
// (right >= left, bottom >= top), from the end nearer a to the end nearer b. A point found on an
// edge lies within `tolerance` of the true crossing along that edge (0: as near as a double
// gets). False when the segment misses the box or a coordinate is not a finite number.
bool clipToBox(Point a, Point b, double left, double top, double right, double bottom, double tolerance,
               Point& start, Point& end);

} // namespace vcclip
