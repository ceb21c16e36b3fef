/*
 * Gives scripts vectors, quaternions, colours, rectangles, number helpers and random draws. Value
 * types are registered with their fields, operators and engine reflection type, while free
 * functions go into namespaces. Vec2 and Vec3 share one template that returns its binder, so that
 * the caller can add what differs. Many lambdas serve to pick one form of an overloaded or
 * template C++ function, which a bare name could not do.
 */
#include "bindings/areas.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "framework/core/math_utils.h"

using namespace engine;

namespace {

// Registers what the vector types have in common: a namespace for functions that need no object,
// and a value class of the same name. The constructors and z are left to the caller, as they
// depend on the number of components.
template <class V>
ClassBinder<V> BindVector(ScriptApi& api, const char* name) {
    // V(0) and V(1) fill all components, so one is (1, 1) for Vec2 and (1, 1, 1) for Vec3. Both
    // are getters that build a fresh value on each read.
    api.Namespace(name)
        .Property("zero", [] { return V(0); })
        .Property("one", [] { return V(1); })
        .Function("Dot(a, b)", [](const V& a, const V& b) { return glm::dot(a, b); })
        .Function("Distance(a, b)", [](const V& a, const V& b) { return glm::distance(a, b); })
        .Function("Lerp(start, to, t)",
                  [](const V& from, const V& to, float t) { return Lerp(from, to, t); });
    // Multiplying by a vector works per component, (1, 2) * (3, 4) = (3, 8); the dot product is
    // Dot. opMul_r serves a factor on the left, so 2 * v gives the same as v * 2. Equality is
    // approximate, so two vectors that compare equal may still differ slightly in their
    // components.
    return api.ValueClass<V>(name)
        .Reflected(TypeOf<V>())
        .Field("x", &V::x)
        .Field("y", &V::y)
        .Property("magnitude", [](const V& v) { return glm::length(v); })
        .Property("sqrMagnitude", [](const V& v) { return SqrLength(v); })
        .Property("normalized", [](const V& v) { return Normalized(v); })
        .Method("opEquals", [](const V& a, const V& b) { return ApproxEqual(a, b); })
        .Method("opNeg", [](const V& v) { return -v; })
        .Method("opAdd", [](const V& a, const V& b) { return a + b; })
        .Method("opSub", [](const V& a, const V& b) { return a - b; })
        .Method("opMul", [](const V& a, const V& b) { return a * b; })
        .Method("opMul", [](const V& v, float factor) { return v * factor; })
        .Method("opMul_r", [](const V& v, float factor) { return v * factor; })
        .Method("opDiv", [](const V& v, float divisor) { return v / divisor; })
        .Method("opAddAssign", [](V& a, const V& b) { a += b; })
        .Method("opSubAssign", [](V& a, const V& b) { a -= b; })
        .Method("opMulAssign", [](V& v, float factor) { v *= factor; });
}

void BindVectors(ScriptApi& api) {
    BindVector<Vec2>(api, "Vec2").Constructor([](float x, float y) { return Vec2(x, y); }, "(x, y)");
    BindVector<Vec3>(api, "Vec3")
        .Constructor([](float x, float y, float z) { return Vec3(x, y, z); }, "(x, y, z)")
        .Field("z", &Vec3::z)
        .Statics()
        .Variable("right", &kRight)
        .Variable("up", &kUp)
        .Variable("forward", &kForward)
        .Function("Cross(a, b)", [](const Vec3& a, const Vec3& b) { return glm::cross(a, b); })
        .Function("Angle(a, b)", [](const Vec3& a, const Vec3& b) { return Angle(a, b); })
        .Function("MoveTowards(current, target, maxDelta)",
                  [](const Vec3& current, const Vec3& target, float delta) {
                      // A float form of MoveTowards exists too, bound in BindNumbers; the Vec3
                      // parameters choose this one.
                      return MoveTowards(current, target, delta);
                  });
    // The right operand picks the form of opMul: a Quat combines two rotations, a Vec3 is itself
    // rotated. LookRotation's default refers to the script name Vec3::up, which is registered just
    // above.
    api.ValueClass<Quat>("Quat")
        .Reflected(TypeOf<Quat>())
        .Property("eulerAngles", &ToEuler)
        .Property("inverse", &Inverse)
        .Method("opMul", [](const Quat& a, const Quat& b) { return a * b; })
        .Method("opMul", [](const Quat& q, const Vec3& v) { return q * v; })
        .Statics()
        .Property("identity", [] { return Quat(); })
        .Function("Euler(x, y, z)",
                  [](float x, float y, float z) {
                      return FromEuler({x, y, z});
                  })
        .Function("AngleAxis(degrees, axis)", &AngleAxis)
        .Function("LookRotation(forward, up = Vec3::up)", &LookRotation)
        .Function("Slerp(start, to, t)", &Slerp);
}

Color ParseColor(const std::string& text) {
    // FromHex reports text it cannot read with an empty optional. That becomes an exception here,
    // so a script gets an error that quotes the text and not some substitute colour.
    if (const std::optional<Color> color = Color::FromHex(text)) return *color;
    throw ArgumentError("\"" + text + "\" is no colour");
}

void BindColorAndRect(ScriptApi& api) {
    // Alpha may be left out: Color(1, 0, 0) is the same as Color(1, 0, 0, 1).
    api.ValueClass<Color>("Color")
        .Reflected(TypeOf<Color>())
        .Constructor(
            [](float r, float g, float b, float a) {
                return Color{r, g, b, a};
            },
            "(r, g, b, a = 1)")
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Method("WithAlpha(alpha)", &Color::WithAlpha)
        .Method("opEquals", [](const Color& a, const Color& b) { return a == b; })
        .Method("opMul", [](const Color& a, const Color& b) { return a * b; })
        .Statics()
        .Variable("white", &kWhite)
        .Variable("black", &kBlack)
        .Variable("clear", &kClear)
        .Function("FromHex(text)", &ParseColor)
        .Function("Lerp(start, to, t)", &Lerp<Color>);
    // The last two arguments are a size, not a corner: Rect(1, 2, 3, 4) is 3 wide and 4 high. min,
    // max, size and center have no setter, so scripts change a Rect through its four fields.
    api.ValueClass<Rect>("Rect")
        .Reflected(TypeOf<Rect>())
        .Constructor(
            [](float x, float y, float w, float h) {
                return Rect{x, y, w, h};
            },
            "(x, y, width, height)")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("min", &Rect::Min)
        .Property("max", &Rect::Max)
        .Property("size", &Rect::Size)
        .Property("center", &Rect::Center)
        .Method("Contains(point)", &Rect::Contains);
}

/// The limits win in the order given, so crossed ones are no fault.
template <class T>
T Clamp(T value, T min, T max) {
    // The upper limit is applied last and so wins when the limits cross: Clamp(5, 10, 0) goes to
    // 10 and then to 0. std::clamp would be undefined there.
    return std::min(std::max(value, min), max);
}

/// Beside the interpreter's own `sin`, `sqrt`, `abs`, `floor` and so on.
void BindNumbers(ScriptApi& api) {
    // Min, Max and Clamp have an int and a float form, so whole numbers need not pass through
    // float. Round sends halves away from zero: 2.5 gives 3, -2.5 gives -3.
    api.Namespace("Math")
        .Variable("PI", &kPi)
        .Variable("Deg2Rad", &kDegToRad)
        .Variable("Rad2Deg", &kRadToDeg)
        .Function("Min(a, b)", [](int a, int b) { return std::min(a, b); })
        .Function("Min(a, b)", [](float a, float b) { return std::min(a, b); })
        .Function("Max(a, b)", [](int a, int b) { return std::max(a, b); })
        .Function("Max(a, b)", [](float a, float b) { return std::max(a, b); })
        .Function("Clamp(value, min, max)", &Clamp<int>)
        .Function("Clamp(value, min, max)", &Clamp<float>)
        .Function("Clamp01(value)", &Clamp01)
        .Function("Round(value)", [](float value) { return std::round(value); })
        .Function("Lerp(start, to, t)", [](float from, float to, float t) { return Lerp(from, to, t); })
        .Function("InverseLerp(start, to, value)", &InverseLerp)
        .Function("Repeat(value, length)", &Repeat)
        .Function("DeltaAngle(start, to)", &DeltaAngle)
        .Function("MoveTowards(current, target, maxDelta)", [](float current, float target, float delta) {
            return MoveTowards(current, target, delta);
        });
    // The draws all go through Random::Shared(). value and insideUnitCircle look like plain
    // properties, yet each read makes a new draw, so a script that needs the same result twice
    // must keep it in a variable.
    api.Namespace("Random")
        .Property("value", [] { return Random::Shared().Unit(); })
        .Property("insideUnitCircle", [] { return Random::Shared().InsideUnitCircle(); })
        .Function("Range(min, max)", [](int min, int max) { return Random::Shared().Range(min, max); })
        .Function("Range(min, max)", [](float min, float max) { return Random::Shared().Range(min, max); });
    api.Namespace("MathUtils")
        .Function("FloatBezier(p0, p1, p2, p3, t)", &MathUtils::FloatBezier)
        .Function("Vector3Bezier(p0, p1, p2, p3, t)", &MathUtils::Vector3Bezier)
        .Function("RayPlaneIntersect(point, direction, planeNormal, planePoint)",
                  &MathUtils::RayPlaneIntersect)
        .Function("PointLineDistance(point, linePoint1, linePoint2)", &MathUtils::PointLineDistance)
        .Function("RotateAround(position, center, axis, angle)", &MathUtils::RotateAround);
}

}  // namespace

void BindMath(ScriptApi& api) {
    BindVectors(api);
    BindColorAndRect(api);
    BindNumbers(api);
}
