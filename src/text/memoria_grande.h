#pragma once

// An allocator for the few large blocks a conversion looks things up in at random (hash slots,
// a table's rows): blocks of 2 MiB and more are mapped on their own and, on Linux, asked for
// in huge pages, so random lookups do not also miss the address cache at every step. Smaller
// blocks come from the usual heap.

#include <cstddef>
#include <new>
#include <string>

namespace vadelto {

void* ReservarGrande(std::size_t bytes);
void LiberarGrande(void* bloque, std::size_t bytes);

template <typename T>
struct MemoriaGrande {
  using value_type = T;
  MemoriaGrande() = default;
  template <typename U>
  MemoriaGrande(const MemoriaGrande<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(ReservarGrande(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { LiberarGrande(p, n * sizeof(T)); }
  friend bool operator==(const MemoriaGrande&, const MemoriaGrande&) { return true; }
};

using TextoGrande = std::basic_string<char, std::char_traits<char>, MemoriaGrande<char>>;

}  // namespace vadelto
