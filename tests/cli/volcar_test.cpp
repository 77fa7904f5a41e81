// vadelto-cli volcar: tables of every level printed as CSV and JSON, found by name in
// C:\HVDAT or by path, read without being changed; the JSON is read back by Python's parser.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/ejecutar.h"
#include "support/temp_drive.h"
#include "tables/dbase/table.h"
#include "tables/dbf_a_mano.h"
#include "tables/lectores.h"
#include "text/cp1252.h"

namespace vadelto::prueba {
namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each row's values (UTF-8) set as texts, which every field kind takes; empty leaves it blank.
void Llenar(const fs::path& archivo, const std::vector<std::vector<std::string>>& filas) {
  // Each call opens the table, appends every row in order and closes it, so the file is complete
  // on disk before any test reads it.
  dbase::Table t(archivo, "");
  t.Open(dbase::Access::Exclusive);
  for (const auto& fila : filas) {
    t.Append();
    for (std::size_t i = 0; i < fila.size(); ++i) {
      // Value i goes to the i-th declared field, so rows follow the field order of the definition.
      // The conversion stores the UTF-8 test text in the table's own encoding; the dumps are
      // expected to give UTF-8 back, as the accented names in the expectations show.
      if (!fila[i].empty()) t.SetText(t.Fields()[i].name, AnsiDesdeUtf8(fila[i]));
    }
    t.Post();
  }
  t.Close();
}

// Widths are given only for the text field. The JSON expectations show the integer, float and
// boolean kinds coming back as I, O and L with widths 4, 8 and 1.
const std::vector<dbase::FieldDef> kCampos7 = {
    {"NOMBRE", dbase::FieldKind::Text, 30},
    {"HORAS", dbase::FieldKind::Integer},
    {"PESO", dbase::FieldKind::Float},
    {"ACTIVO", dbase::FieldKind::Boolean},
};
// Made with CreateDBase3Table below. Here the integer kinds come back as type N with the widths
// given (1 and 2), where the other table reports I.
const std::vector<dbase::FieldDef> kCamposIII = {
    {"PROF", dbase::FieldKind::Text, 10},
    {"DIA", dbase::FieldKind::Integer, 1},
    {"HORA", dbase::FieldKind::Integer, 2},
    {"FIJA", dbase::FieldKind::Boolean},
};

// The parsed document, one line for the fields and one per record, in Python's spelling.
const char kLeerJson[] =
    "/usr/bin/python3 -c 'import json, sys\n"
    "d = json.load(sys.stdin)\n"
    "assert list(d) == [\"campos\", \"registros\"], list(d)\n"
    "for x in [d[\"campos\"]] + d[\"registros\"]: print(json.dumps(x, ensure_ascii=False))' <";

// Splits Python's output on '\n'. For "a\nb\n" the loop gives "a" (i=0, fin=1), then "b" (i=2,
// fin=3), and stops at i=4, so a final newline adds no empty line. Text without a final newline
// still yields its last piece through the npos branch.
std::vector<std::string> JsonLeido(const fs::path& salida) {
  // kLeerJson ends in '<', so the quoted path becomes Python's stdin. The script fails unless the
  // top-level keys are exactly "campos" then "registros", in that order.
  const Salida python = Ejecutar(kLeerJson + Comillas(salida));
  // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void; on
  // failure the returned lines still reach the caller's comparison.
  EXPECT_EQ(python.estado, 0) << python.texto;
  std::vector<std::string> lineas;
  for (std::size_t i = 0, fin; i < python.texto.size(); i = fin + 1) {
    fin = python.texto.find('\n', i);
    if (fin == std::string::npos) fin = python.texto.size();
    lineas.push_back(python.texto.substr(i, fin - i));
  }
  return lineas;
}

// SetUp builds four tables: one in the Hvdat folder found by name, and three in otras_ reached by
// path. Two of those are written byte by byte rather than through the engine.
class Volcar : public ::testing::Test {
 protected:
  void SetUp() override {
    // Found in any letter case: the name on disk is lower case.
    dbase::CreateTable(unidad_.Hvdat() / "proft.dbf", "", kCampos7);
    // The rows cover a quoted comma, doubled quotes, an all-blank row and an embedded newline. The
    // blank row shows as ",,," in CSV, and in JSON as an empty text with nulls elsewhere.
    Llenar(unidad_.Hvdat() / "proft.dbf", {
                                              {"Núñez, José", "18", "1.5", "T"},
                                              {"Dice \"hola\"", "-3", "", "F"},
                                              {"", "", "", ""},
                                              {"uno\ndos", "0", "-0.25", "T"},
                                          });
    dbase::CreateDBase3Table(otras_ / "SOLUC.DBF", "", kCamposIII);
    // The second row leaves HORA and FIJA blank, so they come out empty in CSV and null in JSON.
    Llenar(otras_ / "SOLUC.DBF", {{"GARCÍA", "1", "12", "T"}, {"O'Brien", "5", "", ""}});
    // As other programs write them: a deleted record, a date, a number no reader takes; and
    // a Visual FoxPro table with a date-time this engine does not decode.
    EscribirArchivo(otras_ / "viejo.dbf",
                    TablaAMano(0x03, {{"COD", 'C', 4}, {"IMPORTE", 'N', 7, 2}, {"ALTA", 'D', 8}},
                               {{{"a,b", "12.50", "20240131"}},
                                {{"borr", "1.00", "20200101"}, true},
                                {{"x", "1,50", ""}}}));
    // The CUANDO bytes are filler. The expectations show the field empty in CSV and null in JSON,
    // with one warning on stderr in each format.
    EscribirArchivo(otras_ / "vfp.dbf",
                    TablaAMano(0x30, {{"CUANDO", 'T', 8}, {"N", 'I', 4}, {"COD", 'C', 3}},
                               {{{std::string(8, '\1'), Le32(-42), "abc"}},
                                {{std::string(8, '\2'), Le32(7), ""}}}));
  }

  // Every run works in the "salidas" folder. The JSON checks read RutaSalida() right after a
  // VolcarCon call and rely on it holding that run's standard output.
  SalidaCli VolcarCon(const std::string& argumentos) {
    return EjecutarCli("volcar " + argumentos, unidad_.Carpeta("salidas"));
  }
  fs::path RutaSalida() const { return unidad_.Carpeta("salidas") / "stdout.txt"; }

  UnidadTemporal unidad_;
  // Declared after unidad_, so unidad_ is already built when Carpeta is called here; swapping the
  // two members would break this initializer.
  const fs::path otras_ = unidad_.Carpeta("otras");
};

TEST_F(Volcar, UnaTablaDeTrabajoSeEncuentraPorSuNombreEnCualquierLetra) {
  // CSV lines end in CRLF. Only values holding a comma, a quote or a newline are quoted, inner
  // quotes are doubled, and the newline inside quotes stays a bare '\n'.
  const std::string esperado =
      "NOMBRE,HORAS,PESO,ACTIVO\r\n"
      "\"Núñez, José\",18,1.5,T\r\n"
      "\"Dice \"\"hola\"\"\",-3,,F\r\n"
      ",,,\r\n"
      "\"uno\ndos\",0,-0.25,T\r\n";
  // The name is given in upper and lower case, with an extension in mixed case, as a quoted
  // backslash path in another case, and as the real path. All must reach the lower-case file and
  // print the same CSV.
  const std::vector<std::string> nombres = {"PROFT", "proft", "Proft.Dbf", "'C:\\hvdat\\PROFT.DBF'",
                                            (unidad_.Hvdat() / "proft.dbf").string()};
  for (const std::string& nombre : nombres) {
    SCOPED_TRACE(nombre);
    const SalidaCli volcado = VolcarCon(nombre);
    EXPECT_EQ(volcado.estado, 0) << volcado.errores;
    EXPECT_EQ(volcado.salida, esperado);
    // A table the engine fully reads must produce no warnings.
    EXPECT_THAT(volcado.errores, IsEmpty());
  }
}

TEST_F(Volcar, CadaNivelComoCsvYComoJson) {
  struct Caso {
    std::string tabla;
    std::string csv;  // empty: shown in the test above
    std::vector<std::string> json;
    std::string avisos;  // on stderr
  };
  const std::vector<Caso> casos = {
      {"proft",
       "",
       {R"([{"nombre": "NOMBRE", "tipo": "C", "ancho": 30, "decimales": 0}, )"
        R"({"nombre": "HORAS", "tipo": "I", "ancho": 4, "decimales": 0}, )"
        R"({"nombre": "PESO", "tipo": "O", "ancho": 8, "decimales": 0}, )"
        R"({"nombre": "ACTIVO", "tipo": "L", "ancho": 1, "decimales": 0}])",
        R"({"NOMBRE": "Núñez, José", "HORAS": 18, "PESO": 1.5, "ACTIVO": true})",
        R"({"NOMBRE": "Dice \"hola\"", "HORAS": -3, "PESO": null, "ACTIVO": false})",
        R"({"NOMBRE": "", "HORAS": null, "PESO": null, "ACTIVO": null})",
        R"({"NOMBRE": "uno\ndos", "HORAS": 0, "PESO": -0.25, "ACTIVO": true})"},
       ""},
      {"SOLUC.DBF",
       "PROF,DIA,HORA,FIJA\r\nGARCÍA,1,12,T\r\nO'Brien,5,,\r\n",
       {R"([{"nombre": "PROF", "tipo": "C", "ancho": 10, "decimales": 0}, )"
        R"({"nombre": "DIA", "tipo": "N", "ancho": 1, "decimales": 0}, )"
        R"({"nombre": "HORA", "tipo": "N", "ancho": 2, "decimales": 0}, )"
        R"({"nombre": "FIJA", "tipo": "L", "ancho": 1, "decimales": 0}])",
        R"({"PROF": "GARCÍA", "DIA": 1, "HORA": 12, "FIJA": true})",
        R"({"PROF": "O'Brien", "DIA": 5, "HORA": null, "FIJA": null})"},
       ""},
      {"viejo.dbf",
       "COD,IMPORTE,ALTA\r\n\"a,b\",12.5,20240131\r\nx,\"1,50\",\r\n",
       {R"([{"nombre": "COD", "tipo": "C", "ancho": 4, "decimales": 0}, )"
        R"({"nombre": "IMPORTE", "tipo": "N", "ancho": 7, "decimales": 2}, )"
        R"({"nombre": "ALTA", "tipo": "D", "ancho": 8, "decimales": 0}])",
        R"({"COD": "a,b", "IMPORTE": 12.5, "ALTA": "20240131"})",
        R"({"COD": "x", "IMPORTE": "1,50", "ALTA": null})"},
       ""},
      {"vfp.dbf",
       "CUANDO,N,COD\r\n,-42,abc\r\n,7,\r\n",
       {R"([{"nombre": "CUANDO", "tipo": "T", "ancho": 8, "decimales": 0}, )"
        R"({"nombre": "N", "tipo": "I", "ancho": 4, "decimales": 0}, )"
        R"({"nombre": "COD", "tipo": "C", "ancho": 3, "decimales": 0}])",
        R"({"CUANDO": null, "N": -42, "COD": "abc"})", R"({"CUANDO": null, "N": 7, "COD": ""})"},
       "El campo CUANDO de la tabla " + (otras_ / "vfp.dbf").string() +
           " es de un tipo que no se puede leer (T); sus valores salen vacíos\n"},
  };
  const auto antes = Instantanea(unidad_.Hvdat());
  const auto otrasAntes = Instantanea(otras_);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tabla);
    // proft is found by name in the Hvdat folder; the other tables are given by full path, which
    // is also the path shown in the warning for vfp.dbf.
    const std::string tabla = caso.tabla == "proft" ? caso.tabla : (otras_ / caso.tabla).string();
    if (!caso.csv.empty()) {
      // Both spellings of the option are used: "--formato csv" here and "--formato=json" below.
      const SalidaCli csv = VolcarCon(tabla + " --formato csv");
      EXPECT_EQ(csv.estado, 0) << csv.errores;
      EXPECT_EQ(csv.salida, caso.csv);
      // Warnings are compared whole, so the vfp.dbf warning must appear once per run with its full
      // path, and every other table must print none.
      EXPECT_EQ(csv.errores, caso.avisos);
    }
    const SalidaCli json = VolcarCon(tabla + " --formato=json");
    EXPECT_EQ(json.estado, 0) << json.errores;
    EXPECT_EQ(json.errores, caso.avisos);
    // In viejo.dbf the deleted record "borr" is absent in both formats. "12.50" comes out as 12.5,
    // "1,50" is kept as text, and the date stays as written, or null when blank.
    EXPECT_EQ(JsonLeido(RutaSalida()), caso.json);
  }
  EXPECT_EQ(Instantanea(unidad_.Hvdat()), antes);
  EXPECT_EQ(Instantanea(otras_), otrasAntes);
}

TEST_F(Volcar, UnaTablaVaciaTieneSusCamposYNingunRegistro) {
  dbase::CreateTable(unidad_.Hvdat() / "AULAT.DBF", "", {{"AULA", dbase::FieldKind::Text, 5}});
  const SalidaCli csv = VolcarCon("AULAT");
  // A table with no records still prints its header line.
  EXPECT_EQ(csv.salida, "AULA\r\n");
  const SalidaCli json = VolcarCon("AULAT --formato json");
  EXPECT_EQ(json.estado, 0) << json.errores;
  // The JSON holds the field list and no record lines.
  EXPECT_EQ(JsonLeido(RutaSalida()),
            (std::vector<std::string>{
                R"([{"nombre": "AULA", "tipo": "C", "ancho": 5, "decimales": 0}])"}));
}

TEST_F(Volcar, LasTablasQueDejaLaExportacion) {
  const fs::path documento = unidad_.UnidadC() / "racima.xml";
  fs::copy_file(DocumentoInstituto(), documento);
  // The export writes its tables into the Hvdat folder, and the dumps below read the PROFT table
  // from there. ASSERT stops the test early if the export fails.
  ASSERT_EQ(EjecutarCli("exportar --plantilla J1 " + documento.string(), unidad_.Carpeta("salidas"))
                .estado,
            0);
  const SalidaCli csv = VolcarCon("PROFT");
  EXPECT_EQ(csv.estado, 0) << csv.errores;
  // Each CRLF line ends in '\n', so the count of '\n' equals the count of lines.
  EXPECT_EQ(std::count(csv.salida.begin(), csv.salida.end(), '\n'), 41);  // a header, 40 teachers
  const SalidaCli json = VolcarCon("PROFT --formato json");
  EXPECT_EQ(json.estado, 0) << json.errores;
  // One line for the field list plus one per record gives the same 41.
  EXPECT_EQ(JsonLeido(RutaSalida()).size(), 41u);
}

TEST_F(Volcar, LoQueNoSePuedeVolcarLoDiceEnEspanol) {
  EscribirArchivo(otras_ / "basura.dbf", "esto no es una tabla");
  struct Caso {
    std::string argumentos;
    int estado;
    std::string mensaje;
  };
  // Exit status 1 marks a table that is missing or unreadable, and 2 a command-line mistake, which
  // also prints the usage text. A bare name is looked up as its upper-case .DBF file in the Hvdat
  // folder.
  const std::vector<Caso> casos = {
      {"NOEXISTE", 1, "No existe la tabla C:\\HVDAT\\NOEXISTE.DBF"},
      {(otras_ / "falta.dbf").string(), 1, "No existe la tabla " + (otras_ / "falta.dbf").string()},
      {(otras_ / "basura.dbf").string(), 1, (otras_ / "basura.dbf").string()},
      {"PROFT --formato xml", 2, "Formato desconocido: 'xml'; use csv o json\nUso: vadelto-cli"},
      {"PROFT --formato", 2, "Falta el valor de la opción --formato\nUso: vadelto-cli"},
      {"PROFT SOLUC", 2, "Opción o argumento de más: 'SOLUC'\nUso: vadelto-cli"},
      {"", 2, "Uso: vadelto-cli"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const SalidaCli volcado = VolcarCon(caso.argumentos);
    EXPECT_EQ(volcado.estado, caso.estado);
    EXPECT_THAT(volcado.errores, HasSubstr(caso.mensaje));
    // No failed run may write anything to stdout.
    EXPECT_THAT(volcado.salida, IsEmpty());
  }
  // Removing the whole folder after the loop, which still needs PROFT, shows that a lookup by name
  // reports the missing folder itself.
  fs::remove_all(unidad_.Hvdat());
  const SalidaCli sinHvdat = VolcarCon("PROFT");
  EXPECT_EQ(sinHvdat.estado, 1);
  EXPECT_THAT(sinHvdat.errores, HasSubstr("C:\\HVDAT"));
}

}  // namespace
}  // namespace vadelto::prueba
