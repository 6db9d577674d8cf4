// The commonest words of the Latin-script languages the learner can study, loaded with the
// trigram identifier: a short sentence gives trigrams too little to go on, but its little words
// still say which language it is written in.
import { deu, eng, fra, ita, por, spa, tur } from 'stopword';

export const STOPWORDS_BY_ISO3: Readonly<Record<string, readonly string[]>> = { eng, deu, fra, spa, ita, por, tur };
