#include "Esquema.h"

#include "Dialecto.h"
#include "ErrorActual.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace vk {

// ---------------------------------------------------------------- Tabla

Tabla& Tabla::agregar(const QString& c, TipoColumna t, int largo, bool noNula, const QString& defecto)
{
    columnas_.append(Columna{c, t, largo, noNula, defecto});
    return *this;
}

Tabla& Tabla::texto(const QString& c, int largo, bool noNula, const QString& defecto)
{
    return agregar(c, TipoColumna::Texto, largo, noNula, defecto);
}
Tabla& Tabla::memo(const QString& c, bool noNula) { return agregar(c, TipoColumna::Memo, 0, noNula, {}); }
Tabla& Tabla::entero(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Entero, 0, noNula, d); }
Tabla& Tabla::largo(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Largo, 0, noNula, d); }
Tabla& Tabla::real(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Real, 0, noNula, d); }
Tabla& Tabla::moneda(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Moneda, 0, noNula, d); }
Tabla& Tabla::logico(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Logico, 0, noNula, d); }

Tabla& Tabla::autonumerico(const QString& c)
{
    agregar(c, TipoColumna::Autonumerico, 0, true, {});
    pk_ = QStringList{c};
    return *this;
}

Tabla& Tabla::pk(const QStringList& columnas)
{
    pk_ = columnas;
    return *this;
}

Tabla& Tabla::fk(const QStringList& columnas, const QString& tablaRef, const QStringList& columnasRef,
                 bool cascadaBorrar, bool cascadaActualizar)
{
    fks_.append(ClaveForanea{columnas, tablaRef, columnasRef, cascadaBorrar, cascadaActualizar});
    return *this;
}

Tabla& Tabla::indice(const QStringList& columnas, bool unico)
{
    indices_.append(Indice{columnas, unico, {}, {}});
    return *this;
}

Tabla& Tabla::unicoNuloComoVacio(const QStringList& columnas, const QStringList& nuloComoVacio)
{
    indices_.append(Indice{columnas, true, {}, nuloComoVacio});
    return *this;
}

const Columna* Tabla::columna(const QString& nombre) const
{
    for (const Columna& c : columnas_)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// ---------------------------------------------------------------- registry

namespace {

QList<Tabla> construirTablas()
{
    QList<Tabla> t;
    esquema::tablasGeografia(t);
    esquema::tablasEntidades(t);
    esquema::tablasPersonas(t);
    esquema::tablasCatalogos(t);
    esquema::tablasKardex(t);
    esquema::tablasResumenes(t);
    esquema::tablasPoblacion(t);
    esquema::tablasRedFrio(t);
    esquema::tablasRips(t);
    esquema::tablasMapas(t);
    esquema::tablasAnexo(t);
    esquema::tablasSeguridad(t);
    esquema::tablasEntorno(t);
    esquema::tablasImportacion(t);
    esquema::tablasReportes(t);
    for (Tabla& tabla : t)
        if (tabla.esTrabajo() && !tabla.columna(QStringLiteral("strGUI")))
            tabla.texto(QStringLiteral("strGUI"), 50);

    // Order so that every table follows the tables it refers to (the server
    // checks references when a table is created).
    QHash<QString, int> pos;
    for (int i = 0; i < t.size(); ++i)
        pos.insert(t[i].nombre().toLower(), i);
    QList<Tabla> ordenadas;
    QSet<int> hechas, enCurso;
    std::function<void(int)> visitar = [&](int i) {
        if (hechas.contains(i) || enCurso.contains(i))
            return;
        enCurso.insert(i);
        for (const ClaveForanea& f : t[i].foraneas()) {
            const int j = pos.value(f.tablaRef.toLower(), -1);
            if (j >= 0 && j != i)
                visitar(j);
        }
        enCurso.remove(i);
        hechas.insert(i);
        ordenadas.append(t[i]);
    };
    for (int i = 0; i < t.size(); ++i)
        visitar(i);
    return ordenadas;
}

// The declared size of a text column (a text without one is 255 wide on the server).
int largoTexto(const Columna& c)
{
    return c.largo > 0 ? c.largo : 255;
}

QString tipoSql(const Columna& c, char motor)
{
    return Dialecto(motor).tipoColumna(c.tipo, c.largo);
}

}  // namespace

const QList<Tabla>& tablasEsquema()
{
    static const QList<Tabla> tablas = construirTablas();
    return tablas;
}

const Tabla* buscarTabla(const QString& nombre)
{
    for (const Tabla& t : tablasEsquema())
        if (t.nombre().compare(nombre, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList ddlTabla(const Tabla& t, char motor)
{
    QStringList partes;
    const bool autoPk = t.clavePrimaria().size() == 1 && t.columna(t.clavePrimaria().first()) &&
                        t.columna(t.clavePrimaria().first())->tipo == TipoColumna::Autonumerico;
    for (const Columna& c : t.columnas()) {
        QString def = c.nombre + QLatin1Char(' ') + tipoSql(c, motor);
        if (c.tipo == TipoColumna::Autonumerico) {
            def += motor == kMotorServidor ? QStringLiteral(" PRIMARY KEY")
                                           : QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        } else {
            if (c.noNula)
                def += QStringLiteral(" NOT NULL");
            if (!c.defecto.isEmpty()) {
                QString d = c.defecto;
                if (c.tipo == TipoColumna::Logico && motor != kMotorServidor)
                    d = (d.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) ? QStringLiteral("1")
                        : (d.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) ? QStringLiteral("0")
                                                                                         : d;
                def += QStringLiteral(" DEFAULT ") + d;
            }
        }
        // The server refuses a text longer than its declared size; the desktop engine
        // takes any length, so the size is a check there. length() counts characters
        // of a text, so a name with Ñ is measured as the server measures it.
        if (c.tipo == TipoColumna::Texto && motor != kMotorServidor)
            def += QStringLiteral(" CHECK (length(%1) <= %2)").arg(c.nombre).arg(largoTexto(c));
        partes.append(def);
    }
    if (!t.clavePrimaria().isEmpty() && !autoPk)
        partes.append(QStringLiteral("PRIMARY KEY (") + t.clavePrimaria().join(QStringLiteral(", ")) +
                      QLatin1Char(')'));
    for (const ClaveForanea& f : t.foraneas()) {
        QString def = QStringLiteral("FOREIGN KEY (") + f.columnas.join(QStringLiteral(", ")) +
                      QStringLiteral(") REFERENCES ") + f.tablaRef + QStringLiteral(" (") +
                      f.columnasRef.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (f.cascadaBorrar)
            def += QStringLiteral(" ON DELETE CASCADE");
        if (f.cascadaActualizar)
            def += QStringLiteral(" ON UPDATE CASCADE");
        partes.append(def);
    }
    QStringList ddl;
    ddl.append(QStringLiteral("CREATE TABLE ") + t.nombre() + QStringLiteral(" (\n  ") +
               partes.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)"));
    int n = 0;
    for (const Indice& i : t.indices()) {
        const QString nombre = !i.nombre.isEmpty() ? i.nombre : QStringLiteral("ix_%1_%2").arg(t.nombre()).arg(++n);
        QStringList elementos;
        for (const QString& c : i.columnas)
            elementos.append(i.nuloComoVacio.contains(c, Qt::CaseInsensitive)
                                 ? QStringLiteral("(COALESCE(%1, ''))").arg(c)
                                 : c);
        ddl.append(QStringLiteral("CREATE ") + (i.unico ? QStringLiteral("UNIQUE ") : QString()) +
                   QStringLiteral("INDEX ") + nombre + QStringLiteral(" ON ") + t.nombre() + QStringLiteral(" (") +
                   elementos.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return ddl;
}

bool crearEsquema(Conexion& c)
{
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    for (const Tabla& t : tablasEsquema())
        for (const QString& sql : ddlTabla(t, c.motor()))
            if (!c.ejecutar(sql)) {
                Err().descripcion = t.nombre() + QStringLiteral(": ") + Err().descripcion;
                return false;
            }
    if (!esquema::datosIniciales(c))
        return false;
    return tx.confirmar();
}

}  // namespace vk
