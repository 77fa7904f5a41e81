#include "export/informe_exportacion.h"

#include <algorithm>

namespace vadelto {
namespace {

ReferenciaRegistro Referencia(GrupoDatos grupo, const Registro& registro) {
  return {grupo, registro.Indice() + 1, registro.Recortado(0)};
}

// The data groups in the order the steps read them.
constexpr GrupoDatos kOrdenGrupos[] = {
    GrupoDatos::Materias,          GrupoDatos::Actividades,     GrupoDatos::Empleados,
    GrupoDatos::Dependencias,      GrupoDatos::CursosDelCentro, GrupoDatos::Unidades,
    GrupoDatos::JornadasEscolares, GrupoDatos::TramosHorarios,
};

}  // namespace

void InformeExportacion::Omitido(GrupoDatos grupo, const Registro& registro, Omision motivo,
                                 std::string detalle) {
  omitidos_.push_back({Referencia(grupo, registro), motivo, std::move(detalle)});
}

void InformeExportacion::FaltanDatos(GrupoDatos grupo, const Registro& registro,
                                     std::size_t posicion) {
  omitidos_.push_back(
      {Referencia(grupo, registro), Omision::FaltanDatos, {}, registro.Cantidad(), posicion + 1});
}

void InformeExportacion::Observado(GrupoDatos grupo, const Registro& registro,
                                   Observacion observacion, std::string detalle) {
  observados_.push_back({Referencia(grupo, registro), observacion, std::move(detalle)});
}

void InformeExportacion::Emitido(TipoCodigo tipo, std::string codigo, std::string candidato,
                                 std::string nombre, bool numerado) {
  codigos_.push_back({tipo, std::move(codigo), std::move(candidato), std::move(nombre), numerado});
}

void InformeExportacion::Detenido(GrupoDatos grupo, const Registro& registro, std::string campo,
                                  std::string mensaje) {
  detenciones_.push_back({Referencia(grupo, registro), std::move(campo), std::move(mensaje)});
}

std::vector<std::pair<GrupoDatos, CuentaGrupo>> InformeExportacion::Cuentas() const {
  std::vector<std::pair<GrupoDatos, CuentaGrupo>> cuentas;
  for (GrupoDatos grupo : kOrdenGrupos) {
    const auto encontrada = cuentas_.find(grupo);
    cuentas.emplace_back(grupo, encontrada == cuentas_.end() ? CuentaGrupo{} : encontrada->second);
  }
  return cuentas;
}

std::size_t InformeExportacion::Omitidos(GrupoDatos grupo) const {
  return static_cast<std::size_t>(
      std::count_if(omitidos_.begin(), omitidos_.end(),
                    [grupo](const RegistroOmitido& o) { return o.registro.grupo == grupo; }));
}

}  // namespace vadelto
