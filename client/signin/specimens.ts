export interface Specimen {
  word: string;
  meta: string;
}

const SPECIMENS: Readonly<Record<string, readonly Specimen[]>> = {
  en: [
    { word: 'serendipity', meta: 'NOUN · C1' },
    { word: 'piece of cake', meta: 'IDIOM · B2' },
    { word: 'meticulous', meta: 'ADJECTIVE · C1' },
  ],
  de: [
    { word: 'Fernweh', meta: 'NOMEN · B2' },
    { word: 'Ohrwurm', meta: 'NOMEN · B2' },
    { word: 'Feierabend', meta: 'NOMEN · B1' },
  ],
  fr: [
    { word: 'flâner', meta: 'VERBE · B2' },
    { word: 'dépaysement', meta: 'NOM · C1' },
    { word: 'retrouvailles', meta: 'NOM · B2' },
  ],
  es: [
    { word: 'sobremesa', meta: 'SUSTANTIVO · B2' },
    { word: 'madrugar', meta: 'VERBO · B1' },
    { word: 'ojalá', meta: 'INTERJECCIÓN · B1' },
  ],
  it: [
    { word: 'dolce far niente', meta: 'MODO DI DIRE · B2' },
    { word: 'abbiocco', meta: 'SOSTANTIVO · B2' },
    { word: 'chiacchierare', meta: 'VERBO · B1' },
  ],
  pt: [
    { word: 'saudade', meta: 'SUBSTANTIVO · B2' },
    { word: 'cafuné', meta: 'SUBSTANTIVO · B2' },
    { word: 'desenrascar', meta: 'VERBO · B2' },
  ],
  ru: [
    { word: 'почемучка', meta: 'СУЩ. · B2' },
    { word: 'тоска', meta: 'СУЩ. · B2' },
    { word: 'форточка', meta: 'СУЩ. · B1' },
  ],
};

const ENGLISH = SPECIMENS.en as readonly Specimen[];

/** The hero's three words for an interface locale ("pt-BR" → Portuguese); English where none exist. */
export function specimensForLocale(locale: string): readonly Specimen[] {
  return SPECIMENS[locale.slice(0, 2).toLowerCase()] ?? ENGLISH;
}

/** Where the three specimen cards sit inside the hero's card area. */
export const SPECIMEN_SLOTS = [
  { rotate: -5, left: 0, bottom: 168 },
  { rotate: 3, left: 96, bottom: 86 },
  { rotate: -2, left: 28, bottom: 0 },
] as const;
