/*
 * Builds AULAT from the room records, one row per record that has a name, each code issued once
 * per export regardless of letter case; the informe hears of every row, every code and whether it
 * was numbered, and every repeated ABREV.
 */
#include <set>

#include "export/pasos.h"
#include "export/tabla_nueva.h"
#include "text/clipper.h"

namespace vadelto {

void CrearTablaAulas(ContextoExportacion& contexto) {
  const auto aulat = RecrearYAbrir(contexto.carpetaTablas, TablaTrabajo::AULAT);
  // Room codes are unique whole; only their last four characters reach ABREV.
  CodigosEmitidos emitidos(CodigosEmitidos::Mayusculas::NoDistinguen, 0);
  InformeExportacion& informe = contexto.informe;
  constexpr GrupoDatos kGrupo = GrupoDatos::Dependencias;
  std::set<std::string> abreviaturas;
  for (const Registro& registro : contexto.Registros(kGrupo)) {
    if (!registro.Tiene(1)) {
      informe.FaltanDatos(kGrupo, registro, 1);
      continue;
    }
    const std::string id = registro.Recortado(0);
    const std::string nombre = registro.Recortado(1);
    // An empty id falls back to the name's first six characters, while DEPCENTRO keeps the empty
    // id.
    const std::string candidato = id.empty() ? Izquierda(nombre, 6) : id;
    const std::string codigo = emitidos.Emitir(candidato);
    const std::string abrev = Derecha(codigo, 4);
    aulat->Append();
    aulat->SetText("ABREV", abrev);
    aulat->SetText("NOMBRE", nombre);
    aulat->SetText("DEPCENTRO", id);
    aulat->Post();
    informe.Tomado(kGrupo);
    informe.Emitido(TipoCodigo::Aula, codigo, candidato, nombre, codigo != candidato);
    // Distinct codes can still share ABREV: AULA01 and SALA01 both give LA01.
    if (!abreviaturas.insert(abrev).second) {
      informe.Observado(kGrupo, registro, Observacion::AbreviaturaRepetida, abrev);
    }
  }
  aulat->Close();
}

}  // namespace vadelto
