/*
 * PruebaPaso is a fixture that runs one export step on its own. The constructor points the session
 * at temporary program and tables folders. Contexto writes and loads a Racima document and builds
 * the export context over it, replacing any earlier context. Tabla reads rows back from a .DBF in
 * the tables folder.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/xml_document.h"
#include "export/apoyo.h"
#include "export/contexto.h"
#include "sesion/sesion.h"
#include "support/temp_drive.h"

namespace vadelto::prueba {

// One export step run on its own: a document, a tables folder, a program folder.
class PruebaPaso : public ::testing::Test {
 protected:
  PruebaPaso() {
    sesion.CarpetaPrograma = programa;
    sesion.CarpetaTablas = tablas;
  }

  ContextoExportacion& Contexto(const DocumentoRacima& documentoRacima) {
    sesion.RutaXML = documentoRacima.Escribir(unidad.Carpeta("documentos") / "racima.xml");
    documento.load(sesion.RutaXML);
    return contexto.emplace(documento, tablas, sesion, interfaz, informe);
  }

  std::vector<Fila> Tabla(const std::string& nombre, const std::vector<std::string>& campos) {
    return Filas(tablas / (nombre + ".DBF"), campos);
  }

  UnidadTemporal unidad;
  // These initializers read unidad, so they rely on it being declared, and thus built, before
  // them.
  const std::filesystem::path tablas = unidad.Carpeta("tablas");
  const std::filesystem::path programa = unidad.Carpeta("programa");
  Sesion sesion;
  InterfazPrueba interfaz;
  InformeExportacion informe;
  xml::Document documento;
  std::optional<ContextoExportacion> contexto;
};

}  // namespace vadelto::prueba
