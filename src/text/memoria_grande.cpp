/*
 * Hands out blocks under 2 MiB from malloc and larger ones as private anonymous mappings that are
 * hinted toward huge pages. LiberarGrande must receive the same byte count, because the size alone
 * decides which release path is taken.
 */
#include "text/memoria_grande.h"

#include <sys/mman.h>

#include <cstdlib>

namespace vadelto {
namespace {

constexpr std::size_t kGrande = std::size_t{2} << 20;

}  // namespace

void* ReservarGrande(std::size_t bytes) {
  if (bytes < kGrande) {
    // A zero-byte request asks malloc for 1 byte, so a null result can only mean failure and
    // always becomes bad_alloc.
    if (void* bloque = std::malloc(bytes == 0 ? 1 : bytes)) return bloque;
    throw std::bad_alloc();
  }
  void* bloque = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (bloque == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(bloque, bytes, MADV_HUGEPAGE);  // a hint: without huge pages it works the same
#endif
  return bloque;
}

void LiberarGrande(void* bloque, std::size_t bytes) {
  if (bytes < kGrande) {
    std::free(bloque);
  } else {
    ::munmap(bloque, bytes);
  }
}

}  // namespace vadelto
