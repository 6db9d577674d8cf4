import type {
  CaptureSource,
  CaptureSurface,
  CreateVocabularyPayload,
  LexiconAnalysis,
} from '../api/vocabulary/types';
import { isDesktopShell } from '../desktop';
import { describeSourceUrl } from '../services/sources';

/** The learning profile a word is saved to; only these fields matter for the save. */
export interface SaveProfile {
  id: string;
  targetLanguage?: string;
}

/** Where the save comes from: the desktop host's windows, or a plain browser. */
export function resolveCaptureSurface(): CaptureSurface {
  return isDesktopShell() ? 'desktop' : 'web';
}

function buildCaptureSource(sourceUrl: string | null | undefined): CaptureSource {
  const source: CaptureSource = { captureSurface: resolveCaptureSurface() };
  if (sourceUrl) source.sourceUrl = sourceUrl;
  const described = describeSourceUrl(sourceUrl);
  if (described) Object.assign(source, described);
  return source;
}

/**
 * The body that saves a looked-up word. Pass the final analysis only: a partial one misses
 * fields the service fills last. The sentence defaults to the whole captured text, not the
 * context cut for the lookup.
 */
export function buildCreateVocabularyPayload(
  analysis: LexiconAnalysis,
  capturedText: string,
  profile: SaveProfile | null | undefined,
  sourceUrl: string | null | undefined,
): CreateVocabularyPayload {
  return {
    language: profile?.targetLanguage ?? analysis.language,
    ...(profile ? { profileId: profile.id } : {}),
    partOfSpeech: analysis.partOfSpeech,
    lemma: analysis.lemma,
    ipa: analysis.ipa,
    stress: analysis.stress,
    gender: analysis.gender,
    articleForm: analysis.articleForm,
    pluralForm: analysis.pluralForm,
    pluralArticleForm: analysis.pluralArticleForm,
    sourceText: analysis.sourceText || capturedText,
    context: analysis.context,
    definition: analysis.definition,
    formal: analysis.formal,
    informal: analysis.informal,
    cefrLevel: analysis.cefrLevel,
    synonyms: analysis.synonyms,
    opposites: analysis.opposites,
    pronunciations: analysis.pronunciations,
    translations: analysis.translations,
    examples: analysis.examples,
    captureSource: buildCaptureSource(sourceUrl),
  };
}
