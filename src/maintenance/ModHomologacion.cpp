/*
 * Replaces one code by another in the tables that hold it, or moves persons from one value to
 * another in bulk. A registry lists, for each class of code, the columns to rewrite and the policy
 * for rows that would clash. Ejecucion walks that registry inside one transaction, and Reescritor
 * builds the SQL for one table and column at a time. Parent rows are first copied under the new
 * code, the remaining rows are moved, and the old parents are deleted at the end. When the new
 * code already exists the run is a merge, with extra checks before the first write. A failure or
 * refusal rolls everything back.
 */
#include "ModHomologacion.h"

#include "Conexion.h"
#include "Esquema.h"

#include <QVariantList>

namespace vk {

namespace {

// Reads the literal as UTF-8, which the accented messages need.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Must stay above the registries: they copy it while the file's constants are initialised, in the
// order of their definition.
const QStringList kSumasMovimiento{s("lngSaldo_Ant"),   s("lngEntradas"), s("lngDistribuidas"),
                                   s("lngAplicadas"),   s("lngPerdidas"), s("lngSaldo_Act")};

// With the defaults the rows simply take the new code: nothing is summed and no place goes along.
ColumnaCodigo c(const char* tabla, const char* columna, PoliticaCodigo p = PoliticaCodigo::Actualizar,
                const QStringList& sumas = {}, bool lugar = false)
{
    return ColumnaCodigo{s(tabla), s(columna), p, sumas, lugar, {}};
}

// `cumplida` names the column that is filled in a kept appointment; it decides which row survives
// a clash.
ColumnaCodigo cita(const char* tabla, const char* columna, const char* cumplida)
{
    return ColumnaCodigo{s(tabla), s(columna), PoliticaCodigo::ConservarCumplida, {}, false, s(cumplida)};
}

using P = PoliticaCodigo;

// The number of a cold-chain equipment within its institution, in the equipment
// and in its readings.
const QString kColumnaEquipo = QStringLiteral("strCodEquipo");

// The order matters in every registry. The first entry is the catalogue where the new code is
// looked up, and a parent stands before the rows that refer to it, because its copy must exist
// before they are moved.
const QList<ColumnaCodigo> kAdministradoras{
    c("tblEntidadesAdmin", "strCodAdmin", P::Catalogo),
    c("tblRegimenXEps", "strCodAdmin", P::RegimenXEps),
    c("tblPoblacion", "strCodAdmin", P::Sumar,
      {s("intTotHCab"), s("intTotHResto"), s("intTotMCab"), s("intTotMResto"), s("intGestantes")}),
    c("tblProgramacion", "strCodAdmin", P::Sumar, {s("intNroPersonas")}),
    c("tblUsuarios", "strCodAdmin"),
    c("tblHistoria_Vac", "strCodAdmin"),
    c("tblRips_Usuarios", "strCodAdmin"),
    c("tblRips_Facturas", "strCodAdmin"),
    c("tblRips_Procedim", "strCodAdmin"),
    c("tblResumen_EsqTer", "strCodAdmin", P::Sumar, {s("lngTotal")}),
    c("tblResumenVacXVac", "strCodAdmin", P::Sumar, {s("lngTotAplicadas")}),
    c("tblResumen_MoviXBiol", "strCodAdmin", P::Sumar, kSumasMovimiento),
    c("tblResumen_MoviXJer", "strCodAdmin", P::Sumar, kSumasMovimiento),
    c("tblEsqTerResumenXUsr", "strCodAdmin"),
};

// The final `true` marks tables whose department and municipality are rewritten from the new code.
// tblEquiFrio stands before tblmeditempint, so that a renumbered equipment exists before its
// readings point to it.
const QList<ColumnaCodigo> kPrestadoras{
    c("tblPrestador", "strCodPrestador", P::Catalogo, {}, true),
    c("tblEquiFrio", "strCodPrestador", P::EquipoFrio),
    c("tblKardeencabeinst", "strCodPrestador", P::Catalogo),
    c("tblHistoria_Vac", "strCodPrestador"),
    c("tblInsumos_CantiMinXIPS", "strCodPrestador", P::ConservarNuevo),
    c("tblKardMoviInst", "strCodPrestador"),
    c("tblmeditempint", "strcodprestador", P::LecturasEquipo),
    c("tblRips_Control", "strCodPrestador", P::Sumar, {s("lngTotalRegistros")}),
    c("tblRips_Facturas", "strCodIPS"),
    c("tblRips_Procedim", "strCodPrestador"),
    c("tblVacunadores", "strCodPrestador", P::ConservarNuevo),
    c("tblResumen_EsqTer", "strCodPrestador", P::Sumar, {s("lngTotal")}),
    c("tblResumen_MoviXBiol", "strCodPrestador", P::Sumar, kSumasMovimiento, true),
    c("tblResumen_MoviXJer", "strCodPrestador", P::Sumar, kSumasMovimiento, true),
    c("tblResumenVacXVac", "strCodPrestador", P::Sumar, {s("lngTotAplicadas")}, true),
    c("Usuarios", "strCodIPS"),
    cita("tblCitas", "strCodPrestador", "dtmFechaCumplida"),
    c("tblEsqTerResumenXUsr", "strCodIps"),
    c("tblRegimenXEps", "strCodPrestador"),
};

// The same code has a different column name in several of these tables. The lots are copied like a
// catalogue, so their old rows stay until the movements have been moved.
const QList<ColumnaCodigo> kJeringas{
    c("tblInsumos", "strCodInsumo", P::Catalogo),
    c("tblKardeencabeinst", "strCodProducto", P::Catalogo),
    c("tblInsumos_CantiMinXIPS", "strCodInsumo", P::ConservarNuevo),
    c("tblHistoria_Vac", "strCodProducto"),
    c("tblJeringasXBiol", "strCodInsumo", P::ConservarNuevo),
    c("tblKardMoviInst", "strCodProd"),
    c("tblResumen_MoviXJer", "strCodJer", P::Sumar, kSumasMovimiento),
    c("tblVacunas", "strCodInsumo"),
};

// The first four tables are copied in this order and their old rows deleted in reverse, from
// tblcaractarea back to tblLocalidades.
const QList<ColumnaCodigo> kLocalidades{
    c("tblLocalidades", "strCodLocali", P::Catalogo),
    c("tblAreas", "strCodLocali", P::Catalogo),
    c("tblcaractlocali", "strcodlocali", P::Catalogo),
    c("tblcaractarea", "strcodlocali", P::Catalogo),
    c("tblUsuarios", "strCodLocali"),
};

// In a merge only the old row of the first table is left; the old rows of tblcaractarea are still
// deleted.
const QList<ColumnaCodigo> kAreas{
    c("tblAreas", "strCodArea", P::Catalogo),
    c("tblcaractarea", "strCodArea", P::Catalogo),
    c("tblUsuarios", "strCodArea"),
};

// The registered spelling of a column of a table (never a name from outside).
QString columnaDe(const Tabla& t, const QString& nombre)
{
    // Column names are joined into the SQL text, since only values can be bound. An unknown one
    // stops a debug build; a release build goes on with the name as given.
    const Columna* col = t.columna(nombre);
    Q_ASSERT(col);
    return col ? col->nombre : nombre;
}

// Case is ignored because the tables differ in spelling, such as strCodPrestador and
// strcodprestador.
bool contiene(const QStringList& l, const QString& x)
{
    return l.contains(x, Qt::CaseInsensitive);
}

// The rewriting of one (table, column) from OLD to NEW within a place.
class Reescritor {
public:
    // The codes are copied, but the connection is held by reference and must outlive this object.
    Reescritor(Conexion& cx, const QString& viejo, const QString& nuevo) : cx_(cx), viejo_(viejo), nuevo_(nuevo) {}

    // The place the rows must share ((column, value) pairs), for localities and areas.
    void fijarAmbito(const QStringList& columnas, const QStringList& valores)
    {
        // Both lists run in parallel: the value at an index belongs to the column at that index,
        // so they need the same length.
        ambitoCols_ = columnas;
        ambitoVals_ = valores;
    }
    // Columns that take a value along with the new code (the institution's place).
    void fijarLugar(const QStringList& columnas, const QStringList& valores)
    {
        // Also parallel lists. They last until the next call, so a table without a place needs a
        // call with empty lists.
        lugarCols_ = columnas;
        lugarVals_ = valores;
    }

    // Must succeed before any method that writes: it sets the table, the code column and the key
    // the others work with. The key is the primary key if it contains the code column, otherwise
    // the first unique index that does. An empty key means that no clash is looked for.
    bool preparar(const ColumnaCodigo& e)
    {
        t_ = buscarTabla(e.tabla);
        if (!t_) {
            Err().fijar(ClaseError::TablaInexistente, s("La tabla ") + e.tabla + s(" no está en el esquema"));
            return false;
        }
        nombre_ = t_->nombre();
        f_ = columnaDe(*t_, e.columna);
        // The object serves one table after another; a key left from the previous one would
        // compare columns that do not belong here.
        clave_.clear();
        nulos_.clear();
        if (contiene(t_->clavePrimaria(), f_)) {
            clave_ = t_->clavePrimaria();
        } else {
            for (const Indice& i : t_->indices())
                if (i.unico && contiene(i.columnas, f_)) {
                    clave_ = i.columnas;
                    nulos_ = i.nuloComoVacio;
                    break;
                }
        }
        return true;
    }

    // Rows of the new code that must take the place first (the institution's place rule).
    bool lugarDeFilasNuevas()
    {
        // The clash tests look for new rows at the new place. A new row still holding another
        // place would be missed unless it is corrected beforehand.
        if (lugarCols_.isEmpty())
            return true;
        QVariantList v;
        QString sql = s("UPDATE ") + nombre_ + s(" SET ");
        sql += asignacionesLugar(v);
        sql += s(" WHERE ") + f_ + s(" = ?");
        v << nuevo_;
        return cx_.ejecutar(sql, v);
    }

    // A copy of the old rows under the new code, unless the new code has the same key;
    // with `numero` named, only the old rows numbered `numViejo` there, copied with the
    // number `numNuevo` (an equipment that takes a free number).
    bool copiar(const QString& numero = QString(), const QString& numViejo = QString(),
                const QString& numNuevo = QString())
    {
        const QString n = numero.isEmpty() ? QString() : columnaDe(*t_, numero);
        QStringList cols, exprs;
        QVariantList v;
        // Each column comes from the old row `o` unless it is the code, the number or the place.
        // The marks of the SELECT precede those of the WHERE, and `v` is filled in that same
        // order.
        for (const Columna& col : t_->columnas()) {
            // Left out so that the engine gives the copy its own number.
            if (col.tipo == TipoColumna::Autonumerico)
                continue;
            cols << col.nombre;
            const int l = indiceEn(lugarCols_, col.nombre);
            if (col.nombre.compare(f_, Qt::CaseInsensitive) == 0) {
                exprs << s("?");
                v << nuevo_;
            } else if (!n.isEmpty() && col.nombre.compare(n, Qt::CaseInsensitive) == 0) {
                exprs << s("?");
                v << numNuevo;
            } else if (l >= 0) {
                exprs << s("?");
                v << lugarVals_[l];
            } else {
                exprs << s("o.") + col.nombre;
            }
        }
        QString sql = s("INSERT INTO ") + nombre_ + s(" (") + cols.join(s(", ")) + s(") SELECT ") + exprs.join(s(", ")) +
                      s(" FROM ") + nombre_ + s(" o WHERE ");
        sql += viejas(s("o"), v);
        // No test for a clash here: numerarEquipos() has already chosen a number that neither
        // institution uses.
        if (!n.isEmpty()) {
            sql += s(" AND o.") + n + s(" = ?");
            v << numViejo;
        } else if (!clave_.isEmpty()) {
            sql += s(" AND NOT EXISTS (SELECT 1 FROM ") + nombre_ + s(" n WHERE ");
            sql += coincide(s("n"), s("o"), v);
            sql += s(")");
        }
        return cx_.ejecutar(sql, v);
    }

    // The old rows numbered `numViejo` take the new code and the number `numNuevo`.
    bool actualizarConNumero(const QString& numero, const QString& numViejo, const QString& numNuevo)
    {
        const QString n = columnaDe(*t_, numero);
        // Starts with the two values of SET; viejas() then adds those of the WHERE and the old
        // number comes last.
        QVariantList v{nuevo_, numNuevo};
        QString sql = s("UPDATE ") + nombre_ + s(" SET ") + f_ + s(" = ?, ") + n + s(" = ? WHERE ");
        sql += viejas(nombre_, v);
        sql += s(" AND ") + nombre_ + s(".") + n + s(" = ?");
        v << numViejo;
        return cx_.ejecutar(sql, v);
    }

    bool borrarViejas()
    {
        // Does not look at the new code: the caller must have copied the rows, or decided to give
        // them up.
        QVariantList v;
        QString sql = s("DELETE FROM ") + nombre_ + s(" WHERE ");
        sql += viejas(nombre_, v);
        return cx_.ejecutar(sql, v);
    }

    // Old rows whose key the new code already has are dropped.
    bool borrarRepetidas()
    {
        // Example with the key (institution, supply): if A and B both hold J1, the row A/J1 goes,
        // while A/J2 stays for actualizar().
        if (clave_.isEmpty())
            return true;
        // Each piece is built in its own statement: the values are bound in the
        // order their marks stand in the text.
        QVariantList v;
        QString sql = s("DELETE FROM ") + nombre_ + s(" WHERE ");
        sql += viejas(nombre_, v);
        sql += s(" AND EXISTS (SELECT 1 FROM ") + nombre_ + s(" n WHERE ");
        sql += coincide(s("n"), nombre_, v);
        sql += s(")");
        return cx_.ejecutar(sql, v);
    }

    // The new code's rows that were not kept (the column `cumplida` empty) where an
    // old row of the same key was: the kept row wins the clash.
    bool borrarNuevasNoCumplidas(const QString& cumplida)
    {
        if (clave_.isEmpty())
            return true;
        const QString col = columnaDe(*t_, cumplida);
        QVariantList v;
        // Null and empty both count as not kept. When both rows were kept, or neither was, nothing
        // goes here and borrarRepetidas() then drops the old one.
        QString sql = s("DELETE FROM ") + nombre_ + s(" WHERE COALESCE(") + nombre_ + s(".") + col +
                      s(", '') = '' AND EXISTS (SELECT 1 FROM ") + nombre_ + s(" o WHERE ");
        sql += viejas(s("o"), v);
        sql += s(" AND COALESCE(o.") + col + s(", '') <> '' AND ");
        sql += coincide(nombre_, s("o"), v);
        sql += s(")");
        return cx_.ejecutar(sql, v);
    }

    // The counts of old rows whose key the new code already has go into the new row.
    bool sumarRepetidas(const QStringList& sumas)
    {
        // Without a key no pair of rows can be recognised, and without sums there is nothing to
        // carry over; old rows are not dropped here either.
        if (clave_.isEmpty() || sumas.isEmpty())
            return true;
        QVariantList v;
        QString sql = s("UPDATE ") + nombre_ + s(" SET ");
        for (int i = 0; i < sumas.size(); ++i) {
            const QString col = columnaDe(*t_, sumas[i]);
            if (i > 0)
                sql += s(", ");
            // A new row with 10 and an old one with 4 gives 14. Nulls count as 0, and the outer
            // COALESCE covers a SUM that finds only nulls.
            sql += col + s(" = COALESCE(") + col + s(", 0) + COALESCE((SELECT SUM(o.") + col + s(") FROM ") + nombre_ +
                   s(" o WHERE ");
            // The subquery is repeated for each summed column, so its values are bound again each
            // time.
            sql += viejas(s("o"), v);
            sql += s(" AND ");
            sql += coincide(nombre_, s("o"), v);
            sql += s("), 0)");
        }
        // Only new rows with an old counterpart are touched; the others keep their counts, nulls
        // included.
        sql += s(" WHERE ") + nombre_ + s(".") + f_ + s(" = ?");
        v << nuevo_;
        sql += ambito(nombre_, v);
        sql += s(" AND EXISTS (SELECT 1 FROM ") + nombre_ + s(" o WHERE ");
        sql += viejas(s("o"), v);
        sql += s(" AND ");
        sql += coincide(nombre_, s("o"), v);
        sql += s(")");
        // The old rows go only after their counts were added; the other way round there would be
        // nothing left to add.
        return cx_.ejecutar(sql, v) && borrarRepetidas();
    }

    bool actualizar()
    {
        // Assumes that old rows whose key is taken are already gone; any left would break the
        // table's unique key.
        QVariantList v;
        QString sql = s("UPDATE ") + nombre_ + s(" SET ") + f_ + s(" = ?");
        v << nuevo_;
        // The place changes in the same statement as the code, so the row never stands at the new
        // code with its old place.
        if (!lugarCols_.isEmpty()) {
            sql += s(", ");
            sql += asignacionesLugar(v);
        }
        sql += s(" WHERE ");
        sql += viejas(nombre_, v);
        return cx_.ejecutar(sql, v);
    }

    const QString& tabla() const { return nombre_; }
    const QString& columna() const { return f_; }

private:
    static int indiceEn(const QStringList& l, const QString& x)
    {
        // The position found also picks the matching value in lugarVals_; -1 means the column is
        // not part of the place.
        for (int i = 0; i < l.size(); ++i)
            if (l[i].compare(x, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    QString asignacionesLugar(QVariantList& v) const
    {
        // Adds its values to `v` as it goes, so it must be called exactly where its text joins the
        // statement.
        QStringList a;
        for (int i = 0; i < lugarCols_.size(); ++i) {
            a << columnaDe(*t_, lugarCols_[i]) + s(" = ?");
            v << lugarVals_[i];
        }
        return a.join(s(", "));
    }

    QString ambito(const QString& alias, QVariantList& v) const
    {
        // Every piece begins with AND, so it can only follow another condition. It is empty for
        // codes that have no place limit.
        QString r;
        for (int i = 0; i < ambitoCols_.size(); ++i) {
            r += s(" AND ") + alias + s(".") + columnaDe(*t_, ambitoCols_[i]) + s(" = ?");
            v << ambitoVals_[i];
        }
        return r;
    }

    // The rows of the old code within the place.
    QString viejas(const QString& alias, QVariantList& v) const
    {
        // The old code is bound before the place values, as their marks stand in the text.
        v << viejo_;
        return alias + s(".") + f_ + s(" = ?") + ambito(alias, v);
    }

    // Row `n` is the new code's row at the key that row `o` takes once rewritten.
    QString coincide(const QString& n, const QString& o, QVariantList& v) const
    {
        QString r = n + s(".") + f_ + s(" = ?");
        v << nuevo_;
        // The code column is skipped because it was already compared with the new code; comparing
        // it with the old row would never match.
        for (const QString& k : clave_) {
            const QString col = columnaDe(*t_, k);
            if (col.compare(f_, Qt::CaseInsensitive) == 0)
                continue;
            const int l = indiceEn(lugarCols_, col);
            // The old row will take the new place, so `n` is compared with that and not with the
            // place `o` has now. For an old row in department 05 moving to 11, the match is sought
            // in 11.
            if (l >= 0) {
                r += s(" AND ") + n + s(".") + col + s(" = ?");
                v << lugarVals_[l];
            } else if (contiene(nulos_, col)) {
                // For these columns the index treats null as empty. A plain equality is never true
                // on null and would miss the clash.
                r += s(" AND COALESCE(") + n + s(".") + col + s(", '') = COALESCE(") + o + s(".") + col + s(", '')");
            } else {
                r += s(" AND ") + n + s(".") + col + s(" = ") + o + s(".") + col;
            }
        }
        return r + ambito(n, v);
    }

    Conexion& cx_;
    QString viejo_, nuevo_;
    // Two pairs of parallel lists: the place that limits the rows, and the place that is written
    // into them.
    QStringList ambitoCols_, ambitoVals_, lugarCols_, lugarVals_;
    // Null until preparar() finds the table.
    const Tabla* t_ = nullptr;
    QString nombre_, f_;
    // Columns of the key in use, and those among them where null equals empty.
    QStringList clave_, nulos_;
};

// A single run over one request, which gathers its result in r_ on the way. The request and the
// callback are held by reference and must live until correr() returns.
class Ejecucion {
public:
    Ejecucion(const SolicitudHomologacion& s, const AvisoHomologacion& aviso) : s_(s), aviso_(aviso) {}

    // Everything happens in one transaction, so an error in the last table also undoes the first.
    // The five code modes go to homologar(); any other value goes to cambioMasivo(), which rejects
    // those it does not know.
    ResultadoHomologacion correr()
    {
        Transaccion tx;
        if (!tx.iniciada())
            return fallo(tx, kUbicacionClic);
        bool ok = true;
        switch (s_.modo) {
        case kHomAdministradoras:
        case kHomPrestadoras:
        case kHomJeringas:
        case kHomLocalidades:
        case kHomAreas:
            ok = homologar();
            break;
        default:
            ok = cambioMasivo();
            break;
        }
        // Both kinds of stop return false. A text in `rechazo` means that a rule forbade the
        // merge; without it the cause is an error, to be reported at ubicacion_.
        if (!ok)
            return r_.rechazo.isEmpty() ? fallo(tx, ubicacion_) : rechazo(tx);
        if (!tx.confirmar())
            return fallo(tx, kUbicacionClic);
        // Set only after the commit, so `ok` means that the changes are stored.
        r_.ok = true;
        return r_;
    }

private:
    static inline const QString kUbicacionClic = QStringLiteral("frmCambiarDatosAdmin(cmdReemplazar_click)");

    ResultadoHomologacion fallo(Transaccion& tx, const QString& ubicacion)
    {
        // Copied before the rollback, which may overwrite it, then put back for callers that read
        // Err() themselves.
        const ErrorActual causa = Err();
        tx.revertir();
        Err() = causa;
        r_.ok = false;
        // After the rollback the equipments have their old numbers again.
        r_.equiposRenumerados.clear();
        r_.ubicacion = ubicacion;
        r_.error = causa;
        return r_;
    }

    // Leaves error and location alone: the text in `rechazo` is all there is to tell.
    ResultadoHomologacion rechazo(Transaccion& tx)
    {
        tx.revertir();
        r_.ok = false;
        r_.equiposRenumerados.clear();
        return r_;
    }

    // The callback is optional. Steps count from 1, and the total is the length of the registry,
    // not a number of rows.
    void avisar(const QString& tabla, int paso, int total) const
    {
        if (aviso_)
            aviso_(tabla, paso, total);
    }

    // Localities and areas have one location for all their tables; the other modes add the table's
    // name.
    QString ubicacionTabla(const QString& tabla) const
    {
        switch (s_.modo) {
        case kHomLocalidades:
            return QStringLiteral("frmCambiarDatosAdmin(ActualizarCodLocali)");
        case kHomAreas:
            return QStringLiteral("frmCambiarDatosAdmin(ActualizarCodArea)");
        default:
            return QStringLiteral("frmCambiarDatosAdmin(ActualizarCodIps) en la tabla ") + tabla;
        }
    }

    bool homologar()
    {
        // This exit also protects the data: with equal codes copiar() would find the keys taken,
        // and the final deletion would remove the only rows.
        if (s_.nuevo == s_.actual)
            return true;
        ClaseCodigo clase = ClaseCodigo::Administradora;
        QStringList ambCols, ambVals;
        switch (s_.modo) {
        case kHomAdministradoras: clase = ClaseCodigo::Administradora; break;
        case kHomPrestadoras: clase = ClaseCodigo::Prestadora; break;
        case kHomJeringas: clase = ClaseCodigo::Jeringa; break;
        case kHomLocalidades:
            clase = ClaseCodigo::Localidad;
            // The same locality code may exist in another municipality, so the old and new rows
            // are both limited to this one.
            ambCols = {s("strCodPais"), s("strCodDepto"), s("strCodMpio")};
            ambVals = {s_.pais, s_.depto, s_.mpio};
            break;
        case kHomAreas:
            clase = ClaseCodigo::Area;
            ambCols = {s("strCodPais"), s("strCodDepto"), s("strCodMpio"), s("strCodLocali")};
            ambVals = {s_.pais, s_.depto, s_.mpio, s_.locali};
            break;
        }
        const QList<ColumnaCodigo>& registro = registroCodigos(clase);
        ubicacion_ = kUbicacionClic;
        // Must come before the first copy, after which the new code would exist in any case. It
        // decides between a plain change of code and a merge.
        if (!existeNuevo(registro.first(), ambCols, ambVals, &r_.fusion))
            return false;
        // These checks only read, so a refusal comes before any change. They also return false on
        // a failed query.
        if ((s_.modo == kHomPrestadoras || s_.modo == kHomJeringas) && r_.fusion && !loteEnAmbos())
            return false;
        if (s_.modo == kHomPrestadoras && r_.fusion && !numerarEquipos())
            return false;
        // In a merge of localities or areas the old row stays in its catalogue.
        const bool borrarCatalogo = !(r_.fusion && (s_.modo == kHomLocalidades || s_.modo == kHomAreas));

        Reescritor rw(gConexion, s_.actual, s_.nuevo);
        rw.fijarAmbito(ambCols, ambVals);
        // Positions of the copied tables, each put in front: after entries 0 and 1 the list is 1,
        // 0, which is the order of deletion.
        QList<int> padres;
        const int total = int(registro.size());
        for (int i = 0; i < total; ++i) {
            const ColumnaCodigo& e = registro[i];
            avisar(e.tabla, i + 1, total);
            // The institution's code begins with its place: 0500100001 gives department 05 and
            // municipality 001. The other branch clears what the previous table left.
            if (s_.modo == kHomPrestadoras && e.lugarPrestadora)
                rw.fijarLugar({s("strCodDepto"), s("strCodMpio")}, {s_.nuevo.left(2), s_.nuevo.mid(2, 3)});
            else
                rw.fijarLugar({}, {});
            // Set before the work on each table, so that a failure is reported at the right one.
            ubicacion_ = ubicacionTabla(e.tabla);
            if (!rw.preparar(e) || !rw.lugarDeFilasNuevas())
                return false;
            bool ok = true;
            switch (e.politica) {
            case P::Catalogo:
                ok = rw.copiar();
                padres.prepend(i);
                break;
            case P::RegimenXEps: {
                // A flag of its own, because false from Existe_NuevoCodigo() may mean either that
                // the code is absent or that the query failed.
                bool okExiste = true;
                const bool tiene = Existe_NuevoCodigo(rw.tabla(), rw.columna(), s_.actual, s_.nuevo, &okExiste);
                // One row of the new code in the table is enough to drop all the old ones;
                // otherwise they are renamed.
                ok = okExiste && (tiene ? rw.borrarViejas() : rw.actualizar());
                break;
            }
            case P::ConservarNuevo:
                // In a clash the new code's row wins. The repeated old rows go first, or the
                // update would run into the unique key.
                ok = rw.borrarRepetidas() && rw.actualizar();
                break;
            case P::ConservarCumplida:
                // First the unkept new rows give way to kept old ones, then the remaining clashes
                // drop the old row, and what is left takes the new code.
                ok = rw.borrarNuevasNoCumplidas(e.cumplida) && rw.borrarRepetidas() && rw.actualizar();
                break;
            case P::EquipoFrio:
                // Each equipment with a taken number is copied under its free one. The general
                // copy below then leaves it out, since its old number exists at the new
                // institution.
                for (const auto& [viejo, nuevo] : r_.equiposRenumerados)
                    ok = ok && rw.copiar(kColumnaEquipo, viejo, nuevo);
                // The rest keep their numbers, free at the new institution.
                ok = ok && rw.copiar();
                padres.prepend(i);
                break;
            case P::LecturasEquipo:
                // The readings follow the same pairs as the equipments. They must move before the
                // general update, which would put them under the number of another equipment.
                for (const auto& [viejo, nuevo] : r_.equiposRenumerados)
                    ok = ok && rw.actualizarConNumero(kColumnaEquipo, viejo, nuevo);
                // Every other equipment kept its number: no reading meets one of the new code.
                ok = ok && rw.actualizar();
                break;
            case P::Sumar:
                // Totals that meet at the same key are added together; the rest only change their
                // code.
                ok = rw.sumarRepetidas(e.sumas) && rw.actualizar();
                break;
            case P::Actualizar:
                ok = rw.actualizar();
                break;
            }
            if (!ok)
                return false;
        }
        // The old parent rows go last, children first: nothing refers to them any more.
        for (int i : padres) {
            // Entry 0 is the catalogue itself, whose old row stays in a merge of localities or
            // areas.
            if (i == 0 && !borrarCatalogo)
                continue;
            // `rw` still points at the last table handled, so it is prepared again for each
            // parent.
            const ColumnaCodigo& e = registro[i];
            rw.fijarLugar({}, {});
            ubicacion_ = ubicacionTabla(e.tabla);
            if (!rw.preparar(e) || !rw.borrarViejas())
                return false;
        }
        // Only a merge joins the lots of two codes; a plain change carries its stock along
        // unchanged.
        if (r_.fusion && (s_.modo == kHomPrestadoras || s_.modo == kHomJeringas))
            return existenciasDeLotes();
        return true;
    }

    bool existeNuevo(const ColumnaCodigo& catalogo, const QStringList& ambCols, const QStringList& ambVals,
                     bool* existe)
    {
        *existe = false;
        // The same code does not count as an existing one, so it is no merge.
        if (s_.nuevo == s_.actual)
            return true;
        const Tabla* t = buscarTabla(catalogo.tabla);
        if (!t)
            return false;
        QString sql = s("SELECT 1 FROM ") + t->nombre() + s(" WHERE ") + columnaDe(*t, catalogo.columna) + s(" = ?");
        QVariantList v{s_.nuevo};
        for (int i = 0; i < ambCols.size(); ++i) {
            sql += s(" AND ") + columnaDe(*t, ambCols[i]) + s(" = ?");
            v << ambVals[i];
        }
        bool ok = true;
        // An absent row and a failed query both give no value; `ok` tells them apart.
        const auto f = gConexion.primeraFila(sql, v, &ok);
        *existe = f.has_value();
        return ok;
    }

    // A lot that both codes hold (same product, lot and sector at one institution,
    // or same institution, lot and sector of one syringe) cannot be merged.
    bool loteEnAmbos()
    {
        // One query serves both merges with the roles swapped: for institutions the product must
        // agree, for syringes the institution.
        const bool ips = s_.modo == kHomPrestadoras;
        const QString propio = ips ? s("strCodPrestador") : s("strCodProducto");
        const QString otro = ips ? s("strCodProducto") : s("strCodPrestador");
        const QString sql =
            s("SELECT o.strNroLote, o.strCodProducto FROM tblKardeencabeinst o WHERE o.") + propio +
            s(" = ? AND EXISTS (SELECT 1 FROM tblKardeencabeinst n WHERE n.") + propio + s(" = ? AND n.") + otro +
            s(" = o.") + otro + s(" AND n.strNroLote = o.strNroLote AND n.strSector = o.strSector)") +
            s(" ORDER BY o.strCodProducto, o.strNroLote");
        bool ok = true;
        const auto f = gConexion.primeraFila(sql, {s_.actual, s_.nuevo}, &ok);
        if (!ok)
            return false;
        // Only the first such lot is named, in order of product and lot. Were the merge to go on,
        // copiar() could leave the old lot out and the final deletion would take its balance.
        if (f) {
            r_.rechazo = s("El lote ") + f->texto(0) + s(" del insumo ") + f->texto(1) +
                         s(" existe con los dos códigos; no se realizó la Actualización");
            return false;
        }
        return true;
    }

    // Each cold-chain equipment of the old institution whose number the new one
    // already uses takes the first two-digit number that neither institution uses,
    // in the order of the old numbers; the readings go with it. With no number left
    // the merge is refused before anything changes.
    bool numerarEquipos()
    {
        r_.equiposRenumerados.clear();
        bool ok = true;
        QStringList usados;
        // Numbers of both institutions count as used, since the old equipments that do not clash
        // keep theirs.
        for (const Fila& f : gConexion.consultar(s("SELECT strCodEquipo FROM tblEquiFrio WHERE strCodPrestador = ? "
                                                   "OR strCodPrestador = ?"),
                                                 {s_.actual, s_.nuevo}, &ok))
            usados << f.texto(0);
        if (!ok)
            return false;
        const Filas choques = gConexion.consultar(
            s("SELECT o.strCodEquipo, o.strNomEquipo FROM tblEquiFrio o WHERE o.strCodPrestador = ? AND EXISTS "
              "(SELECT 1 FROM tblEquiFrio n WHERE n.strCodPrestador = ? AND n.strCodEquipo = o.strCodEquipo) "
              "ORDER BY o.strCodEquipo"),
            {s_.actual, s_.nuevo}, &ok);
        if (!ok)
            return false;
        // Not reset between equipments, so the search only moves forward. With 01 and 02 at the
        // old institution and 01 and 03 at the new one, only 01 clashes and it becomes 04.
        int siguiente = 1;
        for (const Fila& f : choques) {
            // Pads to two digits, so 4 is compared and stored as 04.
            const auto numero = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
            while (siguiente <= 99 && usados.contains(numero(siguiente)))
                ++siguiente;
            if (siguiente > 99) {
                r_.rechazo = s("El equipo ") + f.texto(0) + s(" (") + f.texto(1) +
                             s(") existe con los dos códigos y no queda un código de equipo libre; no se realizó la "
                               "Actualización");
                return false;
            }
            // Marks the number as taken, so that the next equipment does not get it too.
            usados << numero(siguiente);
            r_.equiposRenumerados.append({f.texto(0), numero(siguiente)});
        }
        return true;
    }

    // After a merge the current stock of the institution or syringe is what its lots hold.
    bool existenciasDeLotes()
    {
        // Recomputed because ConservarNuevo kept only the new code's row in a clash, and its
        // figure lacks the lots that came from the old code.
        const QString filtro = s_.modo == kHomPrestadoras ? s("strCodPrestador") : s("strCodInsumo");
        // %1 takes the sector: O fills the _Ofi column and P the _Pri one. A supply without lots
        // in a sector gets 0.
        const QString suma = s("COALESCE((SELECT SUM(h.lngCantiActual) FROM tblKardeencabeinst h "
                               "WHERE h.strCodPrestador = tblInsumos_CantiMinXIPS.strCodPrestador "
                               "AND h.strCodProducto = tblInsumos_CantiMinXIPS.strCodInsumo AND h.strSector = '%1'), 0)");
        ubicacion_ = ubicacionTabla(s("tblInsumos_CantiMinXIPS"));
        return gConexion.ejecutar(s("UPDATE tblInsumos_CantiMinXIPS SET lngCantiActual_Ofi = ") + suma.arg(s("O")) +
                                      s(", lngCantiActual_Pri = ") + suma.arg(s("P")) + s(" WHERE ") + filtro +
                                      s(" = ?"),
                                  {s_.nuevo});
    }

    // Moves rows from one value to another and leaves the catalogues alone. Equal values end as a
    // success without touching the database.
    bool cambioMasivo()
    {
        ubicacion_ = kUbicacionClic;
        switch (s_.modo) {
        case kMasivoAdministradora:
            // Regime and administrator form a pair: nothing is done only if both are equal, and a
            // person moves only if both old values match.
            if (s_.regimenAnterior == s_.regimenNuevo && s_.epsAnterior == s_.epsNueva)
                return true;
            avisar(s("tblUsuarios"), 1, 1);
            return gConexion.ejecutar(s("UPDATE tblUsuarios SET strCodTipoUsr = ?, strCodAdmin = ? "
                                        "WHERE strCodTipoUsr = ? AND strCodAdmin = ?"),
                                      {s_.regimenNuevo, s_.epsNueva, s_.regimenAnterior, s_.epsAnterior});
        case kMasivoLocalidad:
            if (s_.actual == s_.nuevo)
                return true;
            avisar(s("tblUsuarios"), 1, 1);
            return gConexion.ejecutar(s("UPDATE tblUsuarios SET strCodLocali = ? WHERE strCodPais = ? "
                                        "AND strCodDepto = ? AND strCodMpio = ? AND strCodLocali = ?"),
                                      {s_.nuevo, s_.pais, s_.depto, s_.mpio, s_.actual});
        // Limited by the locality too, because the same area code may occur in several of them.
        case kMasivoArea:
            if (s_.actual == s_.nuevo)
                return true;
            avisar(s("tblUsuarios"), 1, 1);
            return gConexion.ejecutar(s("UPDATE tblUsuarios SET strCodArea = ? WHERE strCodPais = ? "
                                        "AND strCodDepto = ? AND strCodMpio = ? AND strCodLocali = ? "
                                        "AND strCodArea = ?"),
                                      {s_.nuevo, s_.pais, s_.depto, s_.mpio, s_.locali, s_.actual});
        case kMasivoConglomerado:
            if (s_.conglomAnterior == s_.conglomNuevo)
                return true;
            avisar(s("tblRips_Procedim"), 1, 2);
            // The procedures go first and the persons after them; if the second statement fails,
            // the transaction undoes the first.
            if (!gConexion.ejecutar(s("UPDATE tblRips_Procedim SET strCodConglomerado = ? WHERE strCodConglomerado = ?"),
                                    {s_.conglomNuevo, s_.conglomAnterior}))
                return false;
            avisar(s("tblUsuarios"), 2, 2);
            return gConexion.ejecutar(s("UPDATE tblUsuarios SET strCodConglomerado = ? WHERE strCodConglomerado = ?"),
                                      {s_.conglomNuevo, s_.conglomAnterior});
        default:
            Err().fijar(ClaseError::Otro, s("Modo de homologación desconocido: ") + QString::number(s_.modo));
            return false;
        }
    }

    const SolicitudHomologacion& s_;
    const AvisoHomologacion& aviso_;
    ResultadoHomologacion r_;
    // Follows the work, so that correr() can report where it stopped.
    QString ubicacion_ = kUbicacionClic;
};

}  // namespace

// Gives a reference to a constant list that lives as long as the program, so callers need no copy.
const QList<ColumnaCodigo>& registroCodigos(ClaseCodigo clase)
{
    switch (clase) {
    case ClaseCodigo::Administradora: return kAdministradoras;
    case ClaseCodigo::Prestadora: return kPrestadoras;
    case ClaseCodigo::Jeringa: return kJeringas;
    case ClaseCodigo::Localidad: return kLocalidades;
    case ClaseCodigo::Area: return kAreas;
    }
    // Reached only by a value outside the enumeration, since each class has its case.
    return kAdministradoras;
}

// Tells why a table is left out of the registries; an empty text means that it is not excluded.
// The name is compared in lower case, so RPT_X matches the prefix rpt_.
QString exclusionHomologacion(const QString& tabla)
{
    const QString t = tabla.toLower();
    if (t.startsWith(s("rpt_")) || t.startsWith(s("tmp_")))
        return s("tabla de trabajo o de informe: la rehace cada ejecución");
    if (t.endsWith(s("_import")) || t == s("tbl_erroresimportacion"))
        return s("tabla de importación: la rehace cada importación");
    if (t.startsWith(s("anexotecnico_2")))
        return s("anexo técnico: guarda datos de otras instalaciones tal como llegaron");
    return {};
}

bool Existe_NuevoCodigo(const QString& tabla, const QString& columna, const QString& actual, const QString& nuevo,
                        bool* ok)
{
    bool okLocal = true;
    // `ok` may be null: the outcome then goes to a local flag and the caller sees only false.
    bool& r = ok ? *ok : okLocal;
    r = true;
    const Tabla* t = buscarTabla(tabla);
    const Columna* col = t ? t->columna(columna) : nullptr;
    // The names become part of the SQL text, so only those found in the schema go on.
    if (!col) {
        Err().fijar(ClaseError::Sintaxis, s("Tabla o columna desconocida: ") + tabla + s(".") + columna);
        r = false;
        return false;
    }
    const auto f = gConexion.primeraFila(s("SELECT 1 FROM ") + t->nombre() + s(" WHERE ") + col->nombre + s(" = ?"),
                                         {nuevo}, &r);
    // True only if the code is in the table and differs from the current one. The whole table is
    // searched, with no limit to a place.
    return r && f.has_value() && nuevo != actual;
}

QString lineaBitacoraHomologacion(const SolicitudHomologacion& x)
{
    // Joins both codes in the fixed wording: A1 and B2 after the first label end as "A1 POR :B2".
    const auto linea = [](const char* que, const QString& a, const QString& b) {
        return QString::fromUtf8(que) + a + QStringLiteral(" POR :") + b;
    };
    switch (x.modo) {
    case kHomAdministradoras: return linea("CAMBIO CODIGO DE ADMINISTRADORA: ", x.actual, x.nuevo);
    case kHomPrestadoras: return linea("CAMBIO CODIGO DE PRESTADORA: ", x.actual, x.nuevo);
    case kHomLocalidades: return linea("CAMBIO CODIGO DE LOCALIDAD: ", x.actual, x.nuevo);
    case kHomAreas: return linea("CAMBIO CODIGO DE AREA: ", x.actual, x.nuevo);
    case kHomJeringas: return linea("CAMBIO CODIGO DE JERINGA: ", x.actual, x.nuevo);
    // Names the two administrators only; a change of regime alone shows the same code on both
    // sides.
    case kMasivoAdministradora: return linea("REALIZO CAMBIO MASIVO DE EPS: ", x.epsAnterior, x.epsNueva);
    case kMasivoLocalidad: return linea("REALIZO CAMBIO MASIVO DE LOCALIDAD: ", x.actual, x.nuevo);
    case kMasivoArea: return linea("REALIZO CAMBIO MASIVO DE AREAS: ", x.actual, x.nuevo);
    // The remaining modes, kMasivoConglomerado among them, give an empty line.
    default: return {};
    }
}

// Here `s` is the request and hides the text helper of the same name. Both arguments need to live
// only for this call, because the result is returned by value.
ResultadoHomologacion EjecutarHomologacion(const SolicitudHomologacion& s, const AvisoHomologacion& aviso)
{
    return Ejecucion(s, aviso).correr();
}

}  // namespace vk
