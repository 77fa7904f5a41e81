#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exchange/documento_intercambio.h"
#include "exchange/xml_document.h"
#include "export/codigos_emitidos.h"
#include "export/informe_exportacion.h"
#include "sesion/interfaz.h"
#include "sesion/sesion.h"
#include "tables/tablas_trabajo.h"

namespace vadelto {

// The memory of step 1: the subjects recorded as new in this export. Sorted, letter case counts.
struct ListasMaterias {
  CodigosEmitidos ListaCodigos{CodigosEmitidos::Mayusculas::Distinguen, 10};
  std::set<std::string> ListaCodigosLargos;
  std::set<std::string> ListaNombres;
  std::set<std::string> ListaCodigoNombre;
};

// What the seven steps of one export attempt share. A fresh context for every attempt, so a
// repeated export starts with empty code lists and a level table component of its own.
struct ContextoExportacion {
  ContextoExportacion(const xml::Document& documento, std::filesystem::path carpetaTablas,
                      Sesion& sesion, Interfaz& interfaz, InformeExportacion& informe)
      : documento(documento),
        carpetaTablas(std::move(carpetaTablas)),
        sesion(sesion),
        interfaz(interfaz),
        informe(informe),
        componentes(this->carpetaTablas, sesion.CarpetaPrograma) {}

  std::vector<Registro> Registros(GrupoDatos grupo) const {
    return LeerRegistros(documento, grupo);
  }

  // The integer in `texto`, a value of `registro` standing for `campo`. A text that is no
  // integer stops the export with the conversion error; a check notes it with its record and
  // goes on without the value, so that one check finds every such record.
  std::optional<int> Entero(GrupoDatos grupo, const Registro& registro, const std::string& campo,
                            const std::string& texto);

  const xml::Document& documento;
  // Where the steps build the tables: the export's staging folder, not C:\HVDAT itself.
  const std::filesystem::path carpetaTablas;
  Sesion& sesion;
  Interfaz& interfaz;
  InformeExportacion& informe;
  // The window's table components, on the staged tables (NIVELLARI.DBF beside the program).
  ComponentesTablas componentes;
  ListasMaterias listas;
};

}  // namespace vadelto
