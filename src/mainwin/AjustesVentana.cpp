#include "AjustesVentana.h"

#include "DescriptoresCatalogos.h"

#include <QAbstractButton>
#include <QDialog>
#include <QStringList>

namespace vk {

namespace {

QWidget* hijo(QDialog& v, const QString& nombre)
{
    return v.findChild<QWidget*>(nombre);
}

void mostrar(QDialog& v, const QStringList& nombres)
{
    for (const QString& n : nombres)
        if (QWidget* w = hijo(v, n))
            w->setVisible(true);
}

// The copy for every person of the chosen age group: the age-group list shows,
// "Masiva" is chosen, the person frame goes and the vaccines frame takes its place.
void copiaMasiva(QDialog& v)
{
    mostrar(v, {QStringLiteral("lblGrupoEdad"), QStringLiteral("cmbGrupoEdad")});
    if (auto* masiva = v.findChild<QAbstractButton*>(QStringLiteral("optOpcion_1")))
        masiva->setChecked(true);
    if (QWidget* usuario = hijo(v, QStringLiteral("fraUsr"))) {
        usuario->hide();
        if (QWidget* vacunas = hijo(v, QStringLiteral("fraVacunas")))
            vacunas->move(vacunas->x(), usuario->y());
    }
    v.resize(v.width(), twipsAPixeles(4500));
    for (const char* boton : {"cmdIniciar", "cmdCerrar"})
        if (QWidget* w = hijo(v, QString::fromLatin1(boton)))
            w->move(w->x(), twipsAPixeles(3500));
}

}  // namespace

void ajustarVentana(QDialog& v, Ajuste ajuste)
{
    switch (ajuste) {
    case Ajuste::Ninguno: return;
    case Ajuste::FechasYOpcionUsuarios:
        mostrar(v, {QStringLiteral("fraFechas"), QStringLiteral("fraOpcionUsrHis")});
        return;
    case Ajuste::SoloFechas: mostrar(v, {QStringLiteral("fraFechas")}); return;
    case Ajuste::CopiaMasiva: copiaMasiva(v); return;
    }
}

}  // namespace vk
