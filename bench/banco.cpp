// vadelto-bench: times the export and the import on synthetic schools of sizes S, M and L
// (each the best of five runs) against their floor (parsing the same document with libxml2,
// writing and reading back as many table bytes), with each size's peak memory. Run by hand:
// vadelto-bench [S] [M] [L].

#include <fcntl.h>
#include <libxml/parser.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "export/exportar.h"
#include "import/importar.h"
#include "sesion/interfaz.h"
#include "sesion/sesion.h"
#include "sintetico.h"
#include "text/cp1252.h"
#include "text/error.h"

namespace {
namespace fs = std::filesystem;
using namespace vadelto;

// Answers every question the conversions ask without a person: the document is always the one
// given, messages and the hourglass are dropped, and the template is always "J1".
class InterfazBanco : public Interfaz {
 public:
  explicit InterfazBanco(fs::path documento) : documento_(std::move(documento)) {}
  std::optional<fs::path> ElegirDocumento() override { return documento_; }
  void MostrarMensaje(const std::string&) override {}
  void RelojDeArena(bool) override {}
  std::string ElegirPlantilla(const fs::path&) override { return "J1"; }
  void DesactivarBotones() override {}
  void CerrarVentana() override {}

 private:
  fs::path documento_;
};

double Segundos(const std::function<void()>& accion) {
  const auto inicio = std::chrono::steady_clock::now();
  accion();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Sums the sizes of the folder's direct entries only, without descending into subfolders. The
// floor then writes and reads back the same number of bytes.
std::uintmax_t BytesDeTablas(const fs::path& carpeta) {
  std::uintmax_t total = 0;
  for (const auto& entrada : fs::directory_iterator(carpeta)) total += entrada.file_size();
  return total;
}

// The best of a few runs: what the code costs, with less of what else the machine was doing.
double Mejor(const std::function<void()>& accion) {
  constexpr int kVeces = 5;
  // Starts from the first run rather than from a sentinel, so the minimum is taken over exactly
  // kVeces runs. Every run reuses the same session and folders.
  double mejor = Segundos(accion);
  for (int vez = 1; vez < kVeces; ++vez) mejor = std::min(mejor, Segundos(accion));
  return mejor;
}

// What no conversion can beat: the document parsed by libxml2, and `bytes` written to a
// file, made durable and read back.
void Suelo(const fs::path& documento, std::uintmax_t bytes, const fs::path& carpeta) {
  // XML_PARSE_NONET keeps libxml2 from fetching anything over the network, so the floor measures
  // only the parse. A document that fails to parse aborts the child, and the parent then reports a
  // failed measurement.
  xmlDocPtr doc = xmlReadFile(documento.c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) std::abort();
  xmlFreeDoc(doc);
  const fs::path archivo = carpeta / "suelo.bin";
  // Only the count of bytes matters, not their value. The fsync before close puts the cost of
  // making the data durable into the floor.
  const std::string datos(bytes, 'x');
  const int fd = ::open(archivo.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  if (fd < 0 || ::write(fd, datos.data(), datos.size()) != static_cast<ssize_t>(datos.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0) {
    std::abort();
  }
  std::ifstream entrada(archivo, std::ios::binary);
  std::string leido(bytes, '\0');
  entrada.read(leido.data(), static_cast<std::streamsize>(bytes));
  fs::remove(archivo);
}

// Seconds for each step and floor, plus the peak resident size in KiB as ru_maxrss reports it. The
// struct crosses the pipe to the parent as raw bytes, so it must stay trivially copyable.
struct Cifras {
  double exportacion, sueloExportacion, importacion, sueloImportacion;
  long picoKiB;
};

// One size, in a child process so each size's peak memory is its own.
Cifras Medir(const sintetico::Tamano& tamano) {
  // mkdtemp rewrites the XXXXXX in place, so the template has to be a writable array.
  char plantilla[] = "/tmp/vadelto-bench-XXXXXX";
  if (!mkdtemp(plantilla)) std::abort();
  const fs::path raiz = plantilla;
  // Points WINEPREFIX at the scratch root, whose drive_c/HVDAT is the tables folder created below.
  setenv("WINEPREFIX", raiz.c_str(), 1);
  const fs::path hvdat = raiz / "drive_c" / "HVDAT";
  const fs::path programa = raiz / "programa";
  const fs::path documentos = raiz / "documentos";
  for (const fs::path& carpeta : {hvdat, programa, documentos}) fs::create_directories(carpeta);
  sintetico::EscribirNiveles(programa);
  const fs::path documento = documentos / "racima.xml";
  // The document is written once, and every export run reads this same file.
  std::ofstream(documento, std::ios::binary) << sintetico::DocumentoXml(tamano, 1, false);

  Sesion sesion;
  sesion.CarpetaPrograma = programa;
  sesion.CarpetaTablas = hvdat;
  InterfazBanco interfaz(documento);
  Cifras cifras{};
  try {
    cifras.exportacion = Mejor([&] { BExportarClick(sesion, interfaz); });
    // Counted after the last export run, so the figure is what one export leaves in the tables
    // folder.
    const std::uintmax_t bytesExportados = BytesDeTablas(hvdat);
    // The solution tables are written only after the export's bytes are counted, so they never
    // inflate that figure.
    sintetico::EscribirSoluc(hvdat, tamano, 2);
    cifras.importacion = Mejor([&] { BImportarClick(sesion, interfaz); });
    const fs::path resultado = documentos / "ResultadoHoravelracima.xml";
    // The import's output is the whole tables folder plus the result document written beside the
    // input document.
    const std::uintmax_t bytesImportados = BytesDeTablas(hvdat) + fs::file_size(resultado);
    // The peak so far: the conversions' (and the generator's), before the floors' buffers.
    rusage uso{};
    // With RUSAGE_SELF in a freshly forked child, this peak belongs to this size alone.
    getrusage(RUSAGE_SELF, &uso);
    cifras.picoKiB = uso.ru_maxrss;
    cifras.sueloExportacion = Mejor([&] { Suelo(documento, bytesExportados, raiz); });
    cifras.sueloImportacion = Mejor([&] { Suelo(documento, bytesImportados, raiz); });
  } catch (const Error& error) {
    // The library's messages are in Windows-1252, so they are converted for the terminal. Exiting
    // with status 1 makes the parent report the size as failed.
    std::fprintf(stderr, "error: %s\n", Utf8DesdeAnsi(error.Mensaje()).c_str());
    std::exit(1);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    std::exit(1);
  }
  fs::remove_all(raiz);
  return cifras;
}

}  // namespace

int main(int argc, char** argv) {
  // With no arguments all three sizes are run. Names may repeat, and a repeated size is measured
  // again.
  std::vector<std::string> pedidos(argv + 1, argv + argc);
  if (pedidos.empty()) pedidos = {"S", "M", "L"};
  // The scale factor applied to the S school: M is ten times S and L is a hundred times S.
  const std::map<std::string, int> veces{{"S", 1}, {"M", 10}, {"L", 100}};
  std::map<std::string, Cifras> medidas;
  for (const std::string& nombre : pedidos) {
    // Any name other than S, M or L stops the run with status 2. Sizes measured before it have
    // already been printed.
    if (!veces.contains(nombre)) {
      std::fprintf(stderr, "uso: vadelto-bench [S] [M] [L]\n");
      return 2;
    }
    const sintetico::Tamano tamano = sintetico::Escalado(sintetico::TamanoS(), veces.at(nombre));
    int tubo[2];
    if (pipe(tubo) != 0) return 1;
    // Each size runs in its own child process, so peak memory and any leftover state cannot carry
    // from one size into the next.
    const pid_t hijo = fork();
    if (hijo == 0) {
      close(tubo[0]);
      const Cifras cifras = Medir(tamano);
      // _exit skips atexit handlers and the flushing of stdio buffers inherited from the parent.
      if (write(tubo[1], &cifras, sizeof cifras) != sizeof cifras) _exit(1);
      _exit(0);
    }
    close(tubo[1]);
    Cifras cifras{};
    // A short read means the child died before it sent its figures, and that counts as a failure.
    const bool leidas = read(tubo[0], &cifras, sizeof cifras) == sizeof cifras;
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (!leidas || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      std::fprintf(stderr, "%s: the measurement failed (status %d)\n", nombre.c_str(), estado);
      return 1;
    }
    medidas[nombre] = cifras;
    std::printf(
        "%s (%d teachers, %d offerings, %d groups, %d entries): export %.3f s (floor %.3f s, "
        "x%.2f)  import %.3f s (floor %.3f s, x%.2f)  peak %.1f MiB\n",
        nombre.c_str(), tamano.profesores, tamano.ofertas, tamano.grupos, tamano.entradas,
        cifras.exportacion, cifras.sueloExportacion, cifras.exportacion / cifras.sueloExportacion,
        cifras.importacion, cifras.sueloImportacion, cifras.importacion / cifras.sueloImportacion,
        static_cast<double>(cifras.picoKiB) / 1024.0);
    // Flushing before the next fork keeps already printed lines out of the child's copy of the
    // stdout buffer.
    std::fflush(stdout);
  }
  // L is ten times M, so a growth near x10 means time grows linearly with school size.
  if (medidas.contains("M") && medidas.contains("L")) {
    const Cifras& m = medidas["M"];
    const Cifras& l = medidas["L"];
    std::printf("growth L/M: export x%.2f  import x%.2f\n", l.exportacion / m.exportacion,
                l.importacion / m.importacion);
  }
  return 0;
}
