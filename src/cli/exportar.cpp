/*
 * Runs the export from the command line, either into C:\HVDAT or, for a check, into a scratch
 * folder that is removed afterward. Both subcommands go through ExportarEn: it parses the document
 * name and --plantilla, builds a Sesion with a console interface, calls ExportarConInforme, then
 * prints the row counts of the tables and the report. A check prints every detail and a final
 * verdict. CarpetaDescartable owns the scratch folder and deletes it when destroyed, so it has to
 * outlive everything that reads the tables.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/consola.h"
#include "cli/informe_texto.h"
#include "cli/subcomandos.h"
#include "export/exportar.h"
#include "sesion/sesion.h"
#include "tables/dbase/table.h"
#include "tables/tablas_trabajo.h"
#include "tables/unidad.h"
#include "text/cp1252.h"
#include "text/error.h"
#include "text/mensajes.h"

namespace vadelto::cli {
namespace {
namespace fs = std::filesystem;

// A scratch folder of its own under the system's temporary folder, gone with the object.
class CarpetaDescartable {
 public:
  // mkdtemp fills in the XXXXXX inside the string's own buffer. On failure it throws Error
  // carrying the system's reason, and no object is created.
  CarpetaDescartable() {
    std::string plantilla = (fs::temp_directory_path() / "vadelto-comprobar-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) {
      throw Error(mensajes::NoSeCreaCarpetaProvisional(std::strerror(errno)));
    }
    ruta_ = plantilla;
  }
  ~CarpetaDescartable() {
    // The error_code overload keeps the destructor from throwing when the removal fails.
    std::error_code ec;
    fs::remove_all(ruta_, ec);
  }
  // Copying is disabled so that exactly one object deletes the folder.
  CarpetaDescartable(const CarpetaDescartable&) = delete;
  CarpetaDescartable& operator=(const CarpetaDescartable&) = delete;
  const fs::path& Ruta() const { return ruta_; }

 private:
  fs::path ruta_;
};

// Rows written in every working table of `carpeta`, after the system's own message.
void ResumirTablas(const fs::path& carpeta) {
  Escribir(mensajes::ResumenTablasCabecera());
  // Opens each table shared, reads its record count and closes it. The file name is the table
  // definition's name plus ".DBF".
  for (TablaTrabajo tabla : TodasLasTablas()) {
    const std::string nombre = Definicion(tabla).nombre + ".DBF";
    dbase::Table t(ArchivoTabla(carpeta, nombre), RotuloTabla(nombre));
    t.Open(dbase::Access::Shared);
    Escribir(mensajes::ResumenTablaFilas(Definicion(tabla).nombre, t.RecordCount()));
    t.Close();
  }
}

// The export, into C:\HVDAT or, to check a document, into a scratch folder that is then
// thrown away: the very same steps either way.
int ExportarEn(const Argumentos& argumentos, bool comprobar) {
  std::optional<std::string> documento;
  std::optional<std::string> plantilla;
  const auto& resto = argumentos.resto;
  // The first word not starting with "--" is the document; a second such word is reported as an
  // unknown option. For example, "a.xml --plantilla J1" gives the document a.xml and the template
  // J1. A later --plantilla replaces an earlier one.
  for (std::size_t i = 0; i < resto.size(); ++i) {
    std::string problema;
    if (resto[i] == "--plantilla") {
      if (i + 1 == resto.size())
        problema = mensajes::FaltaValorOpcion("--plantilla");
      else
        plantilla = resto[++i];
    } else if (resto[i].starts_with("--plantilla=")) {
      // "--plantilla=" with nothing after it gives an empty template, not nullopt.
      plantilla = resto[i].substr(std::string_view("--plantilla=").size());
    } else if (!documento && !resto[i].starts_with("--")) {
      documento = resto[i];
    } else {
      problema = mensajes::OpcionDesconocida(AnsiDesdeUtf8(resto[i]));
    }
    if (!problema.empty()) {
      Escribir(problema);
      Escribir(mensajes::UsoCli());
      return kUsoIncorrecto;
    }
  }
  if (!documento) {
    Escribir(mensajes::UsoCli());
    return kUsoIncorrecto;
  }

  Sesion sesion;
  sesion.CarpetaPrograma = argumentos.carpetaPrograma;
  std::optional<CarpetaDescartable> borrador;
  // The scratch folder is created only for a check and lives until the function returns, so
  // ResumirTablas can still read it.
  if (comprobar) borrador.emplace();
  sesion.CarpetaTablas = comprobar ? borrador->Ruta() : CarpetaHvdat();
  InterfazConsola consola(*documento, plantilla);
  InformeExportacion informe(comprobar);
  const Detalle detalle = comprobar ? Detalle::Completo : Detalle::Resumen;
  try {
    ExportarConInforme(sesion, consola, informe);
    // Result code 1 is a finished export. Only then are the tables summarized and the report
    // written.
    if (sesion.CodigoResultado == 1) {
      ResumirTablas(sesion.CarpetaTablas);
      EscribirInformeExportacion(informe, detalle);
    }
  } catch (const PlantillaSinElegir&) {
    // A missing template choice ends with the usage status and prints nothing more here.
    return kUsoIncorrecto;
  } catch (const Error& error) {
    Escribir(ConPuntoFinal(error.Mensaje()));
    EscribirDetenciones(informe, detalle);
    // A failed check still shows what the export gathered before it stopped, then a negative
    // verdict.
    if (comprobar) {
      EscribirInformeExportacion(informe, detalle);
      Escribir(mensajes::ComprobacionResultado(false));
    }
    return kNoTerminado;
  }
  const bool terminada = sesion.CodigoResultado == 1;
  if (comprobar) Escribir(mensajes::ComprobacionResultado(terminada));
  return terminada ? kTerminado : kNoTerminado;
}

}  // namespace

// vadelto-cli exportar DOCUMENTO [--plantilla CODIGO]
int Exportar(const Argumentos& argumentos) {
  return ExportarEn(argumentos, false);
}

// vadelto-cli comprobar DOCUMENTO [--plantilla CODIGO]: C:\HVDAT is never touched.
int Comprobar(const Argumentos& argumentos) {
  return ExportarEn(argumentos, true);
}

}  // namespace vadelto::cli
