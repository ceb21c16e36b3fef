#pragma once

namespace engine {

/// What a type's `static void Describe(TypeBuilder<T>&)` lists its fields with. Headers need only this
/// declaration; the file that defines `Describe` includes reflection.h.
template <class T>
class TypeBuilder;

/// The same for an enumeration, in a free function `void Describe(EnumBuilder<E>&)` declared beside it.
/// Without one, files give its values as integers.
template <class E>
class EnumBuilder;

}  // namespace engine
