#include <optional>
#include <unordered_map>

#include "export/pasos.h"
#include "export/tabla_nueva.h"
#include "text/clipper.h"
#include "text/conversion.h"

namespace vadelto {
namespace {

struct Curso {
  std::string nivel;
  std::string curso;
  std::string estud;
};

// Fills CURSOST from the course records, each with its level looked up in NIVELLARI.DBF.
void EscribirCursos(ContextoExportacion& contexto, dbase::Table& cursost) {
  ComponenteTabla& niveles = contexto.componentes.wwTableNIVELEX;
  niveles.Carpeta(contexto.sesion.CarpetaPrograma);
  niveles.Abrir();
  constexpr GrupoDatos kGrupo = GrupoDatos::CursosDelCentro;
  for (const Registro& registro : contexto.Registros(kGrupo)) {
    if (!registro.Tiene(1)) {
      contexto.informe.FaltanDatos(kGrupo, registro, 1);
      continue;
    }
    const std::string clave = registro.Recortado(0);
    std::string nivel = "Niv";
    std::string estudio;
    const auto oferta = contexto.Entero(kGrupo, registro, "id de la oferta", clave);
    if (oferta && niveles->LocateInteger("X_OFERTAMATRIG", *oferta)) {
      nivel = niveles->GetText("NIVEL_ABREV");
      estudio = niveles->GetText("ESTUDIO");
    } else if (oferta) {
      contexto.informe.Observado(kGrupo, registro, Observacion::CursoSinNivel, clave);
    }
    if (nivel.empty()) nivel = "Niv";
    cursost.Append();
    cursost.SetText("CLAVE", clave);
    cursost.SetText("NIVEL", nivel);
    cursost.SetText("CURSO", Izquierda(registro.Recortado(1), 1));
    cursost.SetText("ESTUD", estudio);
    cursost.Post();
    contexto.informe.Tomado(kGrupo);
  }
  niveles.Cerrar();
}

// Each CLAVE of CURSOST, as stored, with the values of the first row that has it.
std::unordered_map<std::string, Curso> CursosPorClave(dbase::Table& cursost) {
  std::unordered_map<std::string, Curso> cursos;
  for (cursost.First(); !cursost.Eof(); cursost.Next()) {
    // Braces, not the parenthesised aggregate form, which clang 14 (the fuzz build) lacks.
    cursos.try_emplace(
        cursost.GetText("CLAVE"),
        Curso{cursost.GetText("NIVEL"), cursost.GetText("CURSO"), cursost.GetText("ESTUD")});
  }
  return cursos;
}

// The values of the course `claveCurso`; nothing when CURSOST has no such CLAVE.
std::optional<Curso> BuscarCurso(const std::unordered_map<std::string, Curso>& cursos,
                                 const std::string& claveCurso) {
  const auto encontrado = cursos.find(claveCurso);
  if (encontrado == cursos.end()) return std::nullopt;
  return encontrado->second;
}

// The group's name without its blanks, at most 10 characters, the 10th being the name's last.
std::string CandidatoGrupo(const std::string& nombre) {
  std::string candidato;
  for (char c : nombre) {
    if (c == ' ') continue;
    candidato += c;
    if (candidato.size() == 10) {
      candidato.back() = nombre.back();
      break;
    }
  }
  return candidato;
}

}  // namespace

void CrearTablasCursosGrupos(ContextoExportacion& contexto) {
  const auto cursost = RecrearYAbrir(contexto.carpetaTablas, TablaTrabajo::CURSOST);
  const auto grupost = RecrearYAbrir(contexto.carpetaTablas, TablaTrabajo::GRUPOST);
  EscribirCursos(contexto, *cursost);
  const std::unordered_map<std::string, Curso> cursos = CursosPorClave(*cursost);

  CodigosEmitidos emitidos(CodigosEmitidos::Mayusculas::NoDistinguen, 10);
  InformeExportacion& informe = contexto.informe;
  constexpr GrupoDatos kGrupo = GrupoDatos::Unidades;
  for (const Registro& registro : contexto.Registros(kGrupo)) {
    // A group without its course id (position 2) is skipped, as one with fewer positions is.
    if (!registro.Tiene(2)) {
      informe.FaltanDatos(kGrupo, registro, 2);
      continue;
    }
    const std::string nombre = registro.Recortado(1);
    const std::string claveCurso = registro.Recortado(2);
    const auto encontrado = BuscarCurso(cursos, claveCurso);
    if (!encontrado) informe.Observado(kGrupo, registro, Observacion::GrupoSinCurso, claveCurso);
    const Curso curso = encontrado.value_or(Curso{});
    const std::string grupo = Derecha(nombre, 1);
    const std::string candidato = CandidatoGrupo(nombre);
    const std::string codigo = emitidos.Emitir(candidato);
    grupost->Append();
    grupost->SetText("ABREV", codigo);
    grupost->SetText("TURNO", "");
    grupost->SetText("NIVEL", curso.nivel);
    grupost->SetText("CURSO", curso.curso);
    grupost->SetText("GRUPO", grupo);
    grupost->SetText("CLAVE", registro.Recortado(0));
    grupost->SetText("CLAVECURSO", claveCurso);
    grupost->SetText("DESCRIP", curso.estud.empty()
                                    ? " " + curso.nivel + " " + curso.curso + " " + grupo
                                    : "(" + nombre + ") " + curso.estud);
    grupost->Post();
    informe.Tomado(kGrupo);
    informe.Emitido(TipoCodigo::Grupo, codigo, candidato, nombre,
                    codigo != emitidos.Guardado(candidato));
  }
  grupost->Close();
  cursost->Close();
}

}  // namespace vadelto
