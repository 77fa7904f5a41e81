#include "import/busqueda_primera.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "text/error.h"

namespace vadelto {
namespace {

void AnadirConLargo(TextoGrande& destino, std::string_view texto) {
  const auto largo = static_cast<std::uint32_t>(texto.size());
  destino.append(reinterpret_cast<const char*>(&largo), sizeof largo);
  destino += texto;
}

std::string_view LeerConLargo(const char* donde) {
  std::uint32_t largo = 0;
  std::memcpy(&largo, donde, sizeof largo);
  return {donde + sizeof largo, largo};
}

}  // namespace

std::string_view Fila::operator[](std::size_t campo) const {
  const char* donde = valores_;
  for (std::size_t i = 0; i < campo; ++i)
    donde += sizeof(std::uint32_t) + LeerConLargo(donde).size();
  return LeerConLargo(donde);
}

BusquedaPrimera::BusquedaPrimera(dbase::Table& tabla, std::vector<std::string_view> claves,
                                 std::vector<std::string_view> valores)
    : tabla_(tabla), claves_(std::move(claves)), valores_(std::move(valores)) {}

void BusquedaPrimera::AnadirValores(TextoGrande& destino) const {
  for (std::string_view campo : valores_) AnadirConLargo(destino, tabla_.GetText(campo));
}

BusquedaPrimera::Ranura& BusquedaPrimera::RanuraDe(std::size_t hash) {
  const std::size_t mascara = ranuras_.size() - 1;
  for (std::size_t i = hash & mascara;; i = (i + 1) & mascara) {
    Ranura& ranura = ranuras_[i];
    if (ranura.inicio == kLibre) return ranura;
    if (ranura.hash == static_cast<std::uint32_t>(hash) &&
        LeerConLargo(datos_.data() + ranura.inicio) == clave_) {
      return ranura;
    }
  }
}

// Every row's key into the slots, the first row of each key kept. False when the offsets would
// not fit in 32 bits (beyond 4 GiB of keys and values); raises when a field cannot be read.
bool BusquedaPrimera::LlenarIndice() {
  const auto filas = static_cast<std::size_t>(std::max(tabla_.RecordCount(), 0));
  ranuras_.assign(std::bit_ceil(2 * filas + 2), Ranura{});
  datos_.clear();
  for (tabla_.First(); !tabla_.Eof(); tabla_.Next()) {
    clave_.clear();
    for (std::string_view campo : claves_) AnadirConLargo(clave_, tabla_.GetText(campo));
    const std::size_t hash = std::hash<std::string_view>{}(clave_);
    Ranura& ranura = RanuraDe(hash);
    if (ranura.inicio != kLibre) continue;  // an earlier row has this key
    if (datos_.size() >= kLibre) return false;
    ranura = {static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(datos_.size())};
    AnadirConLargo(datos_, clave_);
    AnadirValores(datos_);
  }
  return true;
}

// A table whose fields cannot all be read (a field missing, of a type that does not read)
// keeps the row-by-row scan, which fails, or not, exactly where it always did.
void BusquedaPrimera::Indexar() {
  bool indexada = false;
  try {
    indexada = LlenarIndice();
  } catch (const Error&) {
  }
  modo_ = indexada ? Modo::Indice : Modo::Recorrido;
  if (!indexada) {
    ranuras_.clear();
    datos_.clear();
  }
}

std::optional<Fila> BusquedaPrimera::Recorrer(std::initializer_list<std::string_view> clave) {
  for (tabla_.First(); !tabla_.Eof(); tabla_.Next()) {
    bool coincide = clave.size() == claves_.size();
    auto buscado = clave.begin();
    for (std::size_t i = 0; i < claves_.size() && coincide; ++i, ++buscado) {
      coincide = tabla_.GetText(claves_[i]) == *buscado;
    }
    if (coincide) {
      hallada_.clear();
      AnadirValores(hallada_);
      return Fila(hallada_.data());
    }
  }
  return std::nullopt;
}

std::optional<Fila> BusquedaPrimera::Buscar(std::initializer_list<std::string_view> clave) {
  if (modo_ == Modo::SinLeer) Indexar();
  if (modo_ == Modo::Recorrido) return Recorrer(clave);
  clave_.clear();
  for (std::string_view parte : clave) AnadirConLargo(clave_, parte);
  const Ranura& ranura = RanuraDe(std::hash<std::string_view>{}(clave_));
  if (ranura.inicio == kLibre) return std::nullopt;
  const std::string_view claveGuardada = LeerConLargo(datos_.data() + ranura.inicio);
  return Fila(claveGuardada.data() + claveGuardada.size());
}

}  // namespace vadelto
