#pragma once

// One lookup the import repeats for every placed entry: the first row, in table order, whose
// key fields all read back equal to the values, and what that row holds in some other fields.
// The table is read once, on the first lookup, into a flat hash table over one block of text
// (few cache misses per lookup, which is what a large centre's import is made of); the answers
// are the scan's.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/dbase/table.h"
#include "text/memoria_grande.h"

namespace vadelto {

// The value fields of the row found, in the order the lookup names them.
class Fila {
 public:
  explicit Fila(const char* valores) : valores_(valores) {}
  std::string_view operator[](std::size_t campo) const;

 private:
  const char* valores_;  // each value behind its length
};

class BusquedaPrimera {
 public:
  BusquedaPrimera(dbase::Table& tabla, std::vector<std::string_view> claves,
                  std::vector<std::string_view> valores);

  // The first row whose key fields read back as `clave` (exact, case-sensitive); nullopt
  // when no row does. Valid until the next search.
  std::optional<Fila> Buscar(std::initializer_list<std::string_view> clave);

 private:
  // Eight bytes, so that more of a large table's slots stay in the cache.
  struct Ranura {
    std::uint32_t hash = 0;         // the key's hash, cut to 32 bits
    std::uint32_t inicio = kLibre;  // where the row's key starts in datos_
  };
  static constexpr std::uint32_t kLibre = UINT32_MAX;

  std::optional<Fila> Recorrer(std::initializer_list<std::string_view> clave);
  void Indexar();
  bool LlenarIndice();
  // The slot holding `clave_`, or the free one where it would go.
  Ranura& RanuraDe(std::size_t hash);
  // The value fields of the current row, appended to `destino` each behind its length.
  void AnadirValores(TextoGrande& destino) const;

  dbase::Table& tabla_;
  std::vector<std::string_view> claves_;
  std::vector<std::string_view> valores_;
  enum class Modo { SinLeer, Indice, Recorrido } modo_ = Modo::SinLeer;
  // Each distinct key once, with the values of its first row: key, then values, each
  // behind its length; the slots point into it (open addressing, at most half full).
  TextoGrande datos_;
  std::vector<Ranura, MemoriaGrande<Ranura>> ranuras_;
  TextoGrande clave_;    // the key searched, its parts behind their lengths
  TextoGrande hallada_;  // the values a scan found
};

}  // namespace vadelto
