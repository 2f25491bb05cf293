// Import staging: each staging table holds the columns of its permanent table
// in the same physical order (the imports load it with the permanent table's
// own column list, or by position), followed by the importing user's login.
// The columns are taken from the permanent definitions so that the two never
// drift apart; the staging copy keeps types, widths and defaults but drops
// NOT NULL, because rejected rows are found only after they are staged.
#include "Esquema.h"
#include "procedimientos/TablasImportacion.h"

#include <optional>

namespace vk::esquema {

namespace {

const Tabla* encontrar(const QList<Tabla>& t, const QString& nombre)
{
    for (const Tabla& x : t)
        if (x.nombre().compare(nombre, Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}

// The first `cuantas` columns of `origen` (identity columns and `excluir` left
// out), then the user tag `etiqueta`. Nothing while `origen` is not defined.
std::optional<Tabla> staging(const QList<Tabla>& t, const QString& origen, const QString& nombre, int cuantas,
                             const QString& etiqueta = QStringLiteral("strGUI"), const QStringList& excluir = {})
{
    const Tabla* o = encontrar(t, origen);
    if (!o)
        return std::nullopt;
    Tabla s(nombre);
    int n = 0;
    for (const Columna& c : o->columnas()) {
        if (n == cuantas)
            break;
        if (c.tipo == TipoColumna::Autonumerico || excluir.contains(c.nombre, Qt::CaseInsensitive))
            continue;
        switch (c.tipo) {
        case TipoColumna::Texto: s.texto(c.nombre, c.largo, false, c.defecto); break;
        case TipoColumna::Memo: s.memo(c.nombre); break;
        case TipoColumna::Entero: s.entero(c.nombre, false, c.defecto); break;
        case TipoColumna::Largo: s.largo(c.nombre, false, c.defecto); break;
        case TipoColumna::Real: s.real(c.nombre, false, c.defecto); break;
        case TipoColumna::Moneda: s.moneda(c.nombre, false, c.defecto); break;
        case TipoColumna::Logico: s.logico(c.nombre, false, c.defecto); break;
        case TipoColumna::Autonumerico: break;
        }
        ++n;
    }
    s.texto(etiqueta, 50).trabajo();
    return s;
}

// A staging table of the flat-file imports: after the tag, the number of the
// file's line each row came from, which its rejected line carries.
Tabla& conLinea(Tabla& s)
{
    return s.largo(TablasImportacion::kLineaArchivo);
}

}  // namespace

void tablasImportacion(QList<Tabla>& t)
{
    // Persons: 34 columns, then the tag at 34.
    if (auto s = staging(t, "tblUsuarios", "tblUsuarios_import", 34))
        {
            s->indice({"strGUI", "strCodTipoId", "strNumDoc"});
            t.append(conLinea(*s));
        }

    // Doses: 35 columns, then the tag at 35.
    if (auto s = staging(t, "tblHistoria_Vac", "tblHistoria_Vac_import", 35))
        {
            s->indice({"strGUI", "strNumDoc", "strCodTipoId"});
            t.append(conLinea(*s));
        }

    // Applied-dose summaries: 24 columns, then the tag at 24. Also the per-user
    // staging of the dose-summary grid, looked up by user and logical key.
    if (auto s = staging(t, "tblResumenVacXVac", "tblResumenVacXVac_import", 24)) {
        QStringList clave{"strGUI"};
        for (const Columna& c : s->columnas())
            if (c.nombre.compare("lngTotAplicadas", Qt::CaseInsensitive) != 0 &&
                c.nombre.compare("strGUI", Qt::CaseInsensitive) != 0)
                clave.append(c.nombre);
        {
            s->indice(clave);
            t.append(conLinea(*s));
        }
    }

    // Stock-movement summaries: 18 columns without the insurer, so that the tag
    // lands at 18 where the files put it.
    for (const char* o : {"tblResumen_MoviXBiol", "tblResumen_MoviXJer"})
        if (auto s = staging(t, o, QString::fromUtf8(o) + "_import", 18, "strGUI", {"strCodAdmin"}))
            {
            s->indice({"strGUI"});
            t.append(conLinea(*s));
        }

    // Completed-schedule summaries: 20 columns, then the tag at 20.
    if (auto s = staging(t, "tblResumen_EsqTer", "tblResumen_EsqTer_import", 20))
        {
            s->indice({"strGUI"});
            t.append(conLinea(*s));
        }

    // Annex import: a person already loaded by the same user is refused, which
    // the import takes as "already present" and merges or rejects.
    if (auto s = staging(t, "AnexoTecnico_2", "AnexoTecnico_2_import", 112, "STRGUI"))
        {
            s->indice({"STRGUI", "TipoDocVacunado", "NumDocVacunado"}, true)
                                 .indice({"STRGUI", "CodigoIps"});
            t.append(*s);
        }
    if (auto s = staging(t, "AnexoTecnico_2_Err", "AnexoTecnico_2_Err_import", 11, "STRGUI"))
        {
            s->indice({"STRGUI", "NombreIps"});
            t.append(*s);
        }

    // Rejected import lines with the reason (database error texts included) and
    // the number of the file's line, by which they are listed.
    t.append(Tabla("tbl_ErroresImportacion")
                 .texto("strRegistro", 255)
                 .memo("strMotivoRechazo")
                 .texto("strFechaImportacion", 10)
                 .texto("strGUI", 50)
                 .largo(TablasImportacion::kLineaArchivo)
                 .trabajo()
                 .indice({"strGUI"})
                 .indice({"strGUI", TablasImportacion::kLineaArchivo}));
}

}  // namespace vk::esquema
