/*
 * Builds the user-facing messages as Windows-1252 strings. Source literals are UTF-8, so any
 * literal with an accented letter, ñ or º goes through AnsiDesdeUtf8, while pure-ASCII literals
 * are often returned or joined as they are. Caller arguments such as paths, table names and values
 * are appended unconverted, since they are expected to be Windows-1252 already. The Ansi builder
 * automates that split for the dBase messages, and the export messages share one suffix from
 * NadaCambia saying C:\HVDAT was left alone.
 */
#include "text/mensajes.h"

#include "text/cp1252.h"

#include <fmt/format.h>
#include <cerrno>
#include <string>

namespace vadelto::mensajes {

// Plain ASCII, so it is returned with no conversion. AnsiDesdeUtf8 is needed only where a literal
// holds a character outside ASCII, like the Ó in the next two messages.
std::string NoExisteArchivo() {
  return "No existe archivo";
}

std::string NivellariNoEncontrado() {
  return AnsiDesdeUtf8("ATENCIÓN - NIVELLARI.DBF No encontrado - Reinstale VADELTO");
}

std::string PeriodosNoEncontrado() {
  return AnsiDesdeUtf8("ATENCIÓN - PERIODOS.DBF No encontrado - Importe de nuevo XML de RACIMA.");
}

std::string ProcesoFinalizado() {
  return "Proceso finalizado";
}

// The path sits between two converted pieces and is copied in unconverted. The double quotes
// belong to the converted literals, so an empty ruta still prints as "".
std::string DocumentoIlegible(std::string_view ruta) {
  return AnsiDesdeUtf8("No se puede leer el documento XML \"") + std::string(ruta) +
         AnsiDesdeUtf8("\": no se puede abrir o no es un XML bien formado");
}

std::string DocumentoSinAnnoAcademico(std::string_view ruta) {
  return AnsiDesdeUtf8("El documento XML \"") + std::string(ruta) +
         AnsiDesdeUtf8(
             "\" no trae el año académico: le falta /SERVICIO/BLOQUE_DATOS o su "
             "primer elemento");
}

// Only the tail holds an accented letter, so only the tail is converted; the quote and texto are
// joined as they are.
std::string NoEsEntero(std::string_view texto) {
  return "'" + std::string(texto) + AnsiDesdeUtf8("' no es un valor entero válido");
}

// This text stays in English and pure ASCII, so no conversion is applied.
std::string NoSePuedeEscribir(std::string_view ruta) {
  return "Unable to write to " + std::string(ruta);
}

std::string VentanaNoValida(std::string_view texto) {
  return "'" + std::string(texto) + AnsiDesdeUtf8("' no es un identificador de ventana válido");
}

// Every piece is ASCII, so nothing is converted; the closing period is part of the message.
std::string FaltaArchivoAyuda(std::string_view archivo, std::string_view carpeta) {
  return "No se encuentra el archivo de ayuda " + std::string(archivo) + " en la carpeta " +
         std::string(carpeta) + ".";
}

std::string FaltaVisorAyuda(std::string_view archivo) {
  return AnsiDesdeUtf8("No se puede abrir la ayuda ") + std::string(archivo) +
         AnsiDesdeUtf8(": no hay ningún visor de archivos CHM instalado (por ejemplo, xchm).");
}

std::string XmlNodoInexistente() {
  return "El documento XML no contiene el nodo buscado";
}

std::string XmlRutaNoValida(std::string_view ruta) {
  return "La ruta XPath '" + std::string(ruta) + AnsiDesdeUtf8("' no es válida");
}

std::string XmlNombreNoValido(std::string_view nombre) {
  return "'" + std::string(nombre) + AnsiDesdeUtf8("' no es un nombre XML válido");
}

std::string XmlTextoNoValido() {
  return AnsiDesdeUtf8("El texto contiene caracteres que un documento XML no admite");
}

std::string XmlOperacionNoValida() {
  return AnsiDesdeUtf8("Operación no válida en el documento XML");
}

std::string XmlNoSeGuarda(std::string_view ruta) {
  return "No se pudo guardar el documento XML '" + std::string(ruta) + "'";
}

std::string NoEsFlotante(std::string_view texto) {
  return "'" + std::string(texto) + AnsiDesdeUtf8("' no es un valor en coma flotante válido");
}

namespace {

// Joins UTF-8 literals (converted) and Windows-1252 values (kept as they are).
struct Ansi {
  // Accumulates the message; callers copy it out with .texto once the chain ends.
  std::string texto;
  // A string literal resolves to this overload, because the array-to-pointer match beats the
  // user-defined conversion to string_view. Literals are therefore converted from UTF-8, while
  // std::string and string_view values reach the other overload and are kept byte for byte. A
  // literal first wrapped in a string_view would skip conversion.
  Ansi& operator<<(const char* utf8) {
    texto += AnsiDesdeUtf8(utf8);
    return *this;
  }
  Ansi& operator<<(std::string_view ansi) {
    texto += ansi;
    return *this;
  }
};

}  // namespace

std::string TablaCarpetaNoExiste(std::string_view tabla) {
  // The chain runs on a temporary Ansi and each << returns a reference to it. .texto is copied
  // into the return value before the temporary is destroyed at the end of the full expression.
  return (Ansi{} << "No existe la carpeta de la tabla " << tabla).texto;
}

std::string TablaNoExiste(std::string_view tabla) {
  return (Ansi{} << "No existe la tabla " << tabla).texto;
}

std::string TablaEnUso(std::string_view tabla) {
  return (Ansi{} << "La tabla " << tabla
                 << " está en uso: otro programa la tiene abierta en exclusiva")
      .texto;
}

std::string TablaNoExclusiva(std::string_view tabla) {
  return (Ansi{}
          << "La tabla " << tabla
          << " está en uso: no se puede abrir en exclusiva mientras otro programa la tenga abierta")
      .texto;
}

std::string TablaDanada(std::string_view tabla, std::string_view detalle) {
  return (Ansi{} << "La tabla " << tabla << " está dañada: " << detalle).texto;
}

std::string TablaFormatoDesconocido(std::string_view tabla, unsigned version) {
  static const char kHex[] = "0123456789ABCDEF";
  // Prints the low byte of version as two uppercase hex digits and drops any higher bits. Example:
  // version 300 (0x12C) keeps 0x2C, which picks kHex[2] and kHex[12], so the message ends (versión
  // 2C). The trailing 0 ends the array for the string_view built from it.
  const char codigo[] = {kHex[(version >> 4) & 15], kHex[version & 15], 0};
  return (Ansi{} << "La tabla " << tabla << " no tiene un formato dBase conocido (versión "
                 << std::string_view(codigo) << ")")
      .texto;
}

std::string TablaNoSePuedeLeer(std::string_view tabla, std::string_view causa) {
  return (Ansi{} << "No se puede leer la tabla " << tabla << ": " << causa).texto;
}

std::string TablaNoSePuedeEscribir(std::string_view tabla, std::string_view causa) {
  return (Ansi{} << "No se puede escribir la tabla " << tabla << ": " << causa).texto;
}

std::string TablaNoSePuedeCrear(std::string_view tabla, std::string_view causa) {
  return (Ansi{} << "No se puede crear la tabla " << tabla << ": " << causa).texto;
}

std::string TablaNoAbierta(std::string_view tabla) {
  return (Ansi{} << "La tabla " << tabla << " no está abierta").texto;
}

std::string TablaSinRegistroNuevo(std::string_view tabla) {
  return (Ansi{} << "La tabla " << tabla << " no tiene un registro nuevo en curso").texto;
}

std::string TablaDefinicionNoValida(std::string_view tabla, std::string_view detalle) {
  return (Ansi{} << "Definición no válida de la tabla " << tabla << ": " << detalle).texto;
}

std::string TablaBusquedaNoValida(std::string_view tabla, std::string_view campos) {
  return (Ansi{} << "Búsqueda no válida en la tabla " << tabla
                 << ": hace falta un valor para cada campo de " << campos)
      .texto;
}

std::string TablaFiltroNoValido(std::string_view tabla, std::string_view filtro) {
  return (Ansi{} << "Filtro no válido para la tabla " << tabla << ": " << filtro).texto;
}

std::string TablaSinIndice(std::string_view tabla, std::string_view campos) {
  return (Ansi{} << "La tabla " << tabla << " no tiene un índice por " << campos).texto;
}

std::string TablaIndiceDanado(std::string_view tabla, std::string_view detalle) {
  return (Ansi{} << "El índice de la tabla " << tabla << " está dañado: " << detalle).texto;
}

std::string TablaIndiceNoAdmitido(std::string_view tabla, std::string_view etiqueta) {
  return (Ansi{} << "La tabla " << tabla << " tiene un índice (" << etiqueta
                 << ") que este programa no sabe mantener")
      .texto;
}

std::string CampoNoExiste(std::string_view tabla, std::string_view campo) {
  return (Ansi{} << "La tabla " << tabla << " no tiene el campo " << campo).texto;
}

// tipo is one char shown through a one-character view, so even a zero or non-printing byte is put
// in the message. For example, 'Q' gives (Q).
std::string CampoTipoNoLegible(std::string_view tabla, std::string_view campo, char tipo) {
  return (Ansi{} << "El campo " << campo << " de la tabla " << tabla
                 << " es de un tipo que no se puede leer (" << std::string_view(&tipo, 1) << ")")
      .texto;
}

std::string CampoValorNoCabe(std::string_view tabla, std::string_view campo,
                             std::string_view valor) {
  return (Ansi{} << "El valor " << valor << " no cabe en el campo " << campo << " de la tabla "
                 << tabla)
      .texto;
}

std::string DetalleEncabezadoIncompleto() {
  return AnsiDesdeUtf8("el encabezado está incompleto");
}

std::string DetalleCamposSinFin() {
  return AnsiDesdeUtf8("la descripción de los campos no cabe en el encabezado");
}

std::string DetalleCampoNoValido(std::string_view campo) {
  return (Ansi{} << "la descripción del campo " << campo << " no es válida").texto;
}

std::string DetalleLongitudRegistro(unsigned declarada, unsigned campos) {
  // Counts go through std::to_string and reach the string_view overload, so they are not
  // converted. For example, 120 and 118 read "(120) no es la de sus campos (118)".
  return (Ansi{} << "la longitud de registro del encabezado (" << std::to_string(declarada)
                 << ") no es la de sus campos (" << std::to_string(campos) << ")")
      .texto;
}

std::string DetalleRegistrosIncompletos(unsigned long long declarados,
                                        unsigned long long presentes) {
  // Same pattern with unsigned long long counts. For example, 500 and 498 read "anuncia 500
  // registros, pero el archivo solo contiene 498 completos".
  return (Ansi{} << "el encabezado anuncia " << std::to_string(declarados)
                 << " registros, pero el archivo solo contiene " << std::to_string(presentes)
                 << " completos")
      .texto;
}

std::string DetalleIndiceIlegible() {
  return AnsiDesdeUtf8("su estructura no es la de un índice .MDX");
}

std::string CausaEnUso() {
  return "otro programa la tiene abierta";
}

// Maps an errno value to a lowercase phrase that fits after the colon in the Tabla messages.
// EACCES and EPERM share one text, as do EBUSY and ETXTBSY. A code not listed falls back to its
// number, so 999 gives "error del sistema 999". Only the texts with accents are converted.
std::string CausaSistema(int codigoError) {
  switch (codigoError) {
    case EACCES:
    case EPERM:
      return "permiso denegado";
    case ENOSPC:
      return "no queda espacio en el disco";
    case EROFS:
      return AnsiDesdeUtf8("el disco es de solo lectura");
    case EIO:
      return "error de entrada/salida";
    case EISDIR:
      return "es una carpeta";
    case EFBIG:
      return AnsiDesdeUtf8("el archivo supera el tamaño permitido");
    case ENOENT:
      return "no existe el archivo o la carpeta";
    case EEXIST:
      return "ya existe";
    case EBUSY:
    case ETXTBSY:
      return AnsiDesdeUtf8("el archivo está en uso");
    default:
      return "error del sistema " + std::to_string(codigoError);
  }
}

}  // namespace vadelto::mensajes

namespace vadelto::mensajes {

namespace {
// Shared tail for export failures that leave the working tables as they were. It starts with "; "
// so it can be glued onto a sentence, and the doubled backslash in the source is a single
// backslash in the text.
std::string NadaCambia() {
  return AnsiDesdeUtf8("; no se ha modificado ninguna tabla de C:\\HVDAT");
}
}  // namespace

// Ends with its own instruction and takes no NadaCambia suffix.
std::string NoExisteCarpetaTablas() {
  return AnsiDesdeUtf8(
      "No existe la carpeta C:\\HVDAT, donde Horavel guarda sus tablas de trabajo. "
      "Instale Horavel o cree la carpeta y vuelva a exportar");
}

std::string DocumentoNoValido(std::string_view nombreArchivo) {
  return AnsiDesdeUtf8("El archivo '") + std::string(nombreArchivo) +
         AnsiDesdeUtf8("' no es un documento XML válido") + NadaCambia();
}

std::string SinPlantillasHorarias() {
  return AnsiDesdeUtf8("El documento no contiene ninguna plantilla horaria (JORNADAS_ESCOLARES)") +
         NadaCambia();
}

std::string ArchivoAbiertoEnOtroPrograma(std::string_view rotulo) {
  return AnsiDesdeUtf8("El archivo ") + std::string(rotulo) +
         AnsiDesdeUtf8(" está abierto en otro programa: cierre Horavel y vuelva a exportar") +
         NadaCambia();
}

std::string NoSeCreaCarpetaProvisional(std::string_view motivo) {
  return AnsiDesdeUtf8(
             "No se puede crear la carpeta provisional de la exportación en C:\\HVDAT (") +
         std::string(motivo) + ")" + NadaCambia();
}

std::string NoSeColocanTablas(std::string_view motivo) {
  return AnsiDesdeUtf8("No se han podido colocar las tablas nuevas en C:\\HVDAT (") +
         std::string(motivo) + ")" + NadaCambia();
}

std::string TablasAnterioresApartadas(std::string_view carpeta, std::string_view motivo) {
  // Unlike the messages above, this one has no NadaCambia tail: its text tells the user the
  // earlier tables are in carpeta and must be copied back by hand.
  return AnsiDesdeUtf8(
             "No se han podido colocar las tablas nuevas ni devolver las anteriores a "
             "C:\\HVDAT (") +
         std::string(motivo) + AnsiDesdeUtf8("). Las tablas anteriores están en la carpeta ") +
         std::string(carpeta) + AnsiDesdeUtf8(": cópielas en C:\\HVDAT antes de abrir Horavel");
}

std::string NoSeAnotaReemplazo() {
  return AnsiDesdeUtf8("No se puede anotar en C:\\HVDAT el cambio de las tablas") + NadaCambia();
}

std::string ReemplazoInterrumpidoSinDeshacer(std::string_view carpeta, std::string_view motivo) {
  // Also has no NadaCambia tail, since it reports tables that may be missing from C:\HVDAT.
  return AnsiDesdeUtf8(
             "Una exportación anterior se interrumpió mientras colocaba las tablas en "
             "C:\\HVDAT y no se ha podido deshacer (") +
         std::string(motivo) +
         AnsiDesdeUtf8("). Las tablas anteriores que falten en C:\\HVDAT están en la carpeta ") +
         std::string(carpeta);
}

// Lowercase with no final period, like the Detalle and Causa fragments.
std::string DiarioIlegible() {
  return AnsiDesdeUtf8("su diario está dañado");
}

std::string UsoCli() {
  // One string with embedded newlines; accented letters in the descriptions are why the whole text
  // is converted.
  return AnsiDesdeUtf8(
      "Uso: vadelto-cli exportar DOCUMENTO [--plantilla CODIGO]\n"
      "     vadelto-cli importar DOCUMENTO\n"
      "     vadelto-cli comprobar DOCUMENTO [--plantilla CODIGO]\n"
      "     vadelto-cli soluc-ejemplo [CARPETA]\n"
      "     vadelto-cli volcar TABLA [--formato csv|json]\n"
      "  exportar   reconstruye las tablas de Horavel en C:\\HVDAT a partir del documento de "
      "Racima DOCUMENTO;\n"
      "             --plantilla elige la plantilla horaria cuando el documento tiene varias\n"
      "  importar   escribe junto a DOCUMENTO el documento de resultado para Racima con el "
      "horario que Horavel ha resuelto en C:\\HVDAT\\SOLUC.DBF\n"
      "  comprobar  hace la misma exportación en una carpeta provisional que luego se borra, "
      "sin tocar C:\\HVDAT, e informa de lo que haría\n"
      "  soluc-ejemplo  escribe en C:\\HVDAT (o en CARPETA) un SOLUC.DBF de ejemplo sobre las "
      "tablas exportadas\n"
      "  volcar     muestra en UTF-8, como CSV (por omisión) o JSON, la tabla TABLA de C:\\HVDAT "
      "(PROFT, proft.dbf)\n"
      "             o cualquier tabla dBase por su ruta (./ARCHIVO.DBF, C:\\HVDAT\\SOLUC.DBF)");
}

std::string SolucEjemploEscrita(int entradas, int colocadas) {
  // The third count is derived. For example, entradas 10 and colocadas 7 print "10 entradas, 7
  // colocadas, 3 sin colocar"; the format holds no accents, so nothing is converted.
  return fmt::format("SOLUC.DBF de ejemplo: {} entradas, {} colocadas, {} sin colocar", entradas,
                     colocadas, entradas - colocadas);
}

std::string ResumenTablasCabecera() {
  return "Filas escritas por tabla:";
}

std::string ResumenTablaFilas(std::string_view tabla, int filas) {
  // Two spaces, then the table name left-aligned in 12 columns, a space, and the count
  // right-aligned in 6. PROFT and 40 give "  PROFT            40", the exact line the comprobar
  // test looks for. A name over 12 characters widens the row rather than being cut.
  return fmt::format("  {:<12} {:>6}", tabla, filas);
}

std::string ComprobacionResultado(bool terminaria) {
  // Both verdicts end by saying C:\HVDAT was not modified; only the verb changes with terminaria.
  return AnsiDesdeUtf8(terminaria ? "Comprobación: la exportación terminaría; C:\\HVDAT no se "
                                    "ha modificado"
                                  : "Comprobación: la exportación se detendría; C:\\HVDAT no se "
                                    "ha modificado");
}

std::string SubcomandoDesconocido(std::string_view nombre) {
  return AnsiDesdeUtf8("Orden desconocida: '") + std::string(nombre) + "'";
}

std::string OpcionDesconocida(std::string_view opcion) {
  return AnsiDesdeUtf8("Opción o argumento de más: '") + std::string(opcion) + "'";
}

std::string FaltaValorOpcion(std::string_view opcion) {
  return AnsiDesdeUtf8("Falta el valor de la opción ") + std::string(opcion);
}

std::string ElijaPlantilla() {
  return AnsiDesdeUtf8(
      "El documento tiene varias plantillas horarias; elija una con --plantilla CODIGO:");
}

std::string FormatoDesconocido(std::string_view formato) {
  return AnsiDesdeUtf8("Formato desconocido: '") + std::string(formato) +
         AnsiDesdeUtf8("'; use csv o json");
}

std::string CampoVolcadoVacio(std::string_view motivo) {
  // motivo comes first and is appended unconverted; only the fixed tail is converted.
  return std::string(motivo) + AnsiDesdeUtf8("; sus valores salen vacíos");
}

std::string SalidaNoEscrita(std::string_view causa) {
  return AnsiDesdeUtf8("No se ha podido escribir la salida: ") + std::string(causa);
}

}  // namespace vadelto::mensajes
