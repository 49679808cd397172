/*
 * Answers overlap, nearest-point, contact and ray queries on spheres and oriented boxes in world
 * space. A sphere keeps its radius in `extents.x`; a box keeps half-sizes, measured along the axes
 * its rotation gives. `Overlap` picks a test by the pair of kinds, and nearest points serve both
 * the sphere-box test and `ContactPoint`. There is no shared state, so calls may come in any
 * order.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace Engine::ShapeQueries {

namespace {

struct Axes {
    Vector3 a[3];
};

// World directions of the box's local axes, in the order `Extent` indexes. A dot product with one
// gives a local coordinate, provided the rotation keeps unit length.
Axes BoxAxes(const WorldShape& box) {
    return {{box.rotation * Vector3::Right, box.rotation * Vector3::Up,
             box.rotation * Vector3::Forward}};
}

float Extent(const WorldShape& box, int axis) {
    return axis == 0 ? box.extents.x : axis == 1 ? box.extents.y : box.extents.z;
}

Vector3 ClosestOnBox(const WorldShape& box, const Vector3& point) {
    const Axes axes = BoxAxes(box);
    const Vector3 d = point - box.center;
    Vector3 result = box.center;
    for (int i = 0; i < 3; ++i) {
        const float e = Extent(box, i);
        // Clamping each local coordinate leaves an inside point where it is and pulls an outside
        // one to the surface. The extent must not be negative, as `std::clamp` needs ordered
        // bounds.
        result = result + axes.a[i] * std::clamp(Vector3::Dot(d, axes.a[i]), -e, e);
    }
    return result;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    const float r = a.extents.x + b.extents.x;
    // Squares avoid a root. Radii 1 and 2 with centres 3 apart give 9 <= 9, so touching counts.
    return (a.center - b.center).SqrMagnitude() <= r * r;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
    const float r = sphere.extents.x;
    return (ClosestOnBox(box, sphere.center) - sphere.center).SqrMagnitude() <= r * r;
}

// Separating-axis test of two oriented boxes over their 15 candidate axes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    const Axes A = BoxAxes(a), B = BoxAxes(b);
    const float ea[3] = {a.extents.x, a.extents.y, a.extents.z};
    const float eb[3] = {b.extents.x, b.extents.y, b.extents.z};
    float R[3][3], absR[3][3];
    // Near-parallel edges give near-zero cross products; the epsilon keeps them from deciding.
    constexpr float kEpsilon = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // `R[i][j]` is the cosine between axis i of `a` and axis j of `b`; it turns `b`'s
            // extents into reach along `a`'s axes.
            R[i][j] = Vector3::Dot(A.a[i], B.a[j]);
            absR[i][j] = std::fabs(R[i][j]) + kEpsilon;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, A.a[0]), Vector3::Dot(d, A.a[1]), Vector3::Dot(d, A.a[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Face axes of `a`: a gap shows when the centre distance exceeds both reaches. Half-sizes
        // of 1, aligned and 2.5 apart, give 2.5 > 2.
        if (std::fabs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // `t` is held in `a`'s axes, so it is turned into `b`'s before the same test.
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is edge i of `a` crossed with edge j of `b`. Each box's own edge is
            // perpendicular to it and adds nothing, leaving two terms. The axis is not normalized,
            // since both sides scale alike.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        return SphereSphere(a, b);
    }
    if (a.kind == K::Sphere) {
        return SphereBox(a, b);
    }
    if (b.kind == K::Sphere) {
        return SphereBox(b, a);
    }
    return BoxBox(a, b);
}

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& point) {
    if (shape.kind == WorldShape::Kind::Box) {
        return ClosestOnBox(shape, point);
    }
    // From here the shape is a sphere. Past the inside check `d` cannot be zero, so it can be
    // normalized.
    const Vector3 d = point - shape.center;
    const float r = shape.extents.x;
    if (d.SqrMagnitude() <= r * r) {
        return point;
    }
    return shape.center + d.Normalized() * r;
}

Vector3 ContactPoint(const WorldShape& a, const WorldShape& b) {
    // Spheres of radius 1 at x = 0 and x = 1.5 give points 1 and 0.5, hence 0.75.
    return (ClosestPoint(a, b.center) + ClosestPoint(b, a.center)) * 0.5f;
}

std::optional<RayResult> Raycast(const WorldShape& shape, const Vector3& origin,
                                 const Vector3& direction, float maxDistance) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        const float r = shape.extents.x;
        const Vector3 m = origin - shape.center;
        const float c = m.SqrMagnitude() - r * r;
        if (c <= 0.0f) {
            return std::nullopt; // starts inside
        }
        const float b = Vector3::Dot(m, direction);
        const float disc = b * b - c;
        // The origin is outside here, so a positive `b` means the sphere lies behind; a negative
        // `disc` means the line misses.
        if (b > 0.0f || disc < 0.0f) {
            return std::nullopt;
        }
        // The smaller root is the entry: 5 from the centre with radius 1, aimed at it, gives b =
        // -5, c = 24, disc = 1 and t = 4.
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) {
            return std::nullopt;
        }
        return RayResult{t, (origin + direction * t - shape.center).Normalized()};
    }
    // Slabs in the box's own axes.
    const Axes axes = BoxAxes(shape);
    const Vector3 d = origin - shape.center;
    float tNear = -INFINITY, tFar = INFINITY;
    int nearAxis = -1;
    float nearSign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float e = Extent(shape, i);
        const float o = Vector3::Dot(d, axes.a[i]);
        const float v = Vector3::Dot(direction, axes.a[i]);
        // Updated before the parallel case skips ahead, so that every axis counts.
        inside = inside && std::fabs(o) <= e;
        if (std::fabs(v) < 1e-9f) {
            if (std::fabs(o) > e) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-e - o) / v, t2 = (e - o) / v;
        float sign = -1.0f; // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        // The ray leaves one slab before it enters another, so it misses the box.
        if (tNear > tFar) {
            return std::nullopt;
        }
    }
    // `inside` also rejects a start on a face heading inward, where `tNear` is 0. `nearAxis` stays
    // -1 when no axis has a usable direction component.
    if (inside || nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) {
        return std::nullopt;
    }
    return RayResult{tNear, axes.a[nearAxis] * nearSign};
}

} // namespace Engine::ShapeQueries
