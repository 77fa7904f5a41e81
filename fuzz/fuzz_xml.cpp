// The XML service's two ways of taking a short cut, against the long way, on arbitrary bytes.
// As a file: loading pruned below the second level accepts exactly what a full load accepts,
// and keeps exactly what a full load keeps once the children after the first of each element
// at that level are removed. As a text: an element written by the markup writer and saved
// through a markup file gives the same bytes as the same element built as nodes and saved,
// in each encoding a document may name, or both refuse the text.

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "exchange/xml_document.h"
#include "exchange/xml_markup.h"
#include "soporte/unidad_fuzz.h"
#include "text/error.h"

namespace {
namespace fs = std::filesystem;
using namespace vadelto;

std::string Leer(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), {}};
}

void CompararPoda(const fs::path& archivo) {
  xml::Document entero;
  entero.load(archivo);
  xml::Document podado;
  podado.loadPruned(archivo, 2);
  if (entero.loaded() != podado.loaded()) std::abort();
  if (!entero.loaded()) return;
  const xml::NodeList sobrantes = entero.selectNodes("/*/*/node()[position() > 1]");
  for (std::size_t i = 0; i < sobrantes.length(); ++i) sobrantes.item(i).remove();
  if (entero.serialized() != podado.serialized()) std::abort();
}

// Builds <r a="texto">texto<v/></r> as the document's root both ways; false when refused.
bool Arbol(const fs::path& base, std::string_view texto, const fs::path& salida) {
  xml::Document documento;
  documento.load(base);
  documento.removeDocumentElement();
  try {
    xml::Node raiz = documento.createElement("r");
    raiz.setAttribute("a", texto);
    raiz.setText(texto);
    raiz.appendChild(documento.createElement("v"));
    documento.appendChild(raiz);
  } catch (const Error&) {
    return false;
  }
  documento.save(salida);
  return true;
}

bool Marcado(const fs::path& base, std::string_view texto, const fs::path& salida) {
  xml::Document documento;
  documento.load(base);
  documento.removeDocumentElement();
  xml::MarkupWriter escritor(documento);
  try {
    escritor.open("r");
    escritor.attribute("a", texto);
    escritor.text(texto);
    escritor.open("v");
    escritor.close();
    escritor.close();
  } catch (const Error&) {
    return false;
  }
  xml::MarkupFile archivo(documento, salida);
  archivo.write(documento.markup());
  archivo.write(escritor.markup());
  archivo.write("\n");
  archivo.commit();
  return true;
}

void CompararMarcado(std::string_view texto, unsigned eleccion) {
  static const char* const kCabeceras[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- c --><x/>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><x/>",
      "<?xml version=\"1.0\"?><x/>",
      "<x/>",
  };
  const fs::path carpeta = fuzz::Raiz() / "marcado";
  fuzz::Vaciar(carpeta);
  const fs::path base = carpeta / "base.xml";
  fuzz::Escribir(base, kCabeceras[eleccion % std::size(kCabeceras)]);
  const bool conArbol = Arbol(base, texto, carpeta / "arbol.xml");
  const bool conMarcado = Marcado(base, texto, carpeta / "marcado.xml");
  if (conArbol != conMarcado) std::abort();
  if (conArbol && Leer(carpeta / "arbol.xml") != Leer(carpeta / "marcado.xml")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const fs::path archivo = fuzz::Raiz() / "entrada.xml";
  fuzz::Escribir(archivo, bytes);
  CompararPoda(archivo);
  if (!bytes.empty()) CompararMarcado(bytes.substr(1), static_cast<unsigned char>(bytes[0]));
  return 0;
}
