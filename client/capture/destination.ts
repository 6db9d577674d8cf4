import { detectCaptureLanguage, detectTextLanguage, OTHER_LANGUAGE, type IdentifiableLanguage } from './language';

/** The fields of a learning profile that decide where a capture goes. */
export interface DestinationProfile {
  id: string;
  targetLanguage: string;
  isDefault?: boolean;
  archivedAt?: string | null;
}

export type CaptureState = 'ready' | 'addable' | 'unsupported';

export interface CaptureDestinationInfo<P extends DestinationProfile = DestinationProfile> {
  /** The active profile the word goes to. */
  profile: P | null;
  targetLanguage: string | null;
  /** The text's language when it is one of the ten; null when unknown or outside them. */
  textLanguage: IdentifiableLanguage | null;
  captureState: CaptureState;
  /** The language the state is about: null when "ready". */
  stateLanguage: IdentifiableLanguage | null;
  /** More than one active profile: the learner can choose. */
  canChange: boolean;
}

export function activeProfilesOf<P extends DestinationProfile>(profiles: readonly P[] | null | undefined): P[] {
  return (profiles ?? []).filter((profile) => !profile.archivedAt);
}

/**
 * Where a captured text goes and whether it can be looked up: the profile of the text's
 * language when the learner has one, else the default profile; "addable" when the service
 * offers the text's language and the loaded profiles hold none for it.
 */
export function resolveCaptureDestination<P extends DestinationProfile>(input: {
  text: string;
  profiles: readonly P[] | null | undefined;
  /** Languages the service offers for learning; empty or absent while not known. */
  offeredLanguages: readonly string[] | null | undefined;
}): CaptureDestinationInfo<P> {
  const active = activeProfilesOf(input.profiles);
  const captureLanguage = detectCaptureLanguage(
    input.text,
    active.map((profile) => profile.targetLanguage),
  );
  const profile =
    (captureLanguage && active.find((p) => p.targetLanguage === captureLanguage)) ||
    active.find((p) => p.isDefault) ||
    active[0] ||
    null;

  const detected = detectTextLanguage(input.text, active.map((p) => p.targetLanguage));
  const textLanguage = detected && detected !== OTHER_LANGUAGE ? detected : null;
  let captureState: CaptureState;
  if (detected === OTHER_LANGUAGE) captureState = 'unsupported';
  // Until the profiles are known the learner may well have one for this language: never offer to add it.
  else if (!input.profiles) captureState = 'ready';
  else if (!textLanguage || active.some((p) => p.targetLanguage === textLanguage)) captureState = 'ready';
  else if (!input.offeredLanguages?.length || input.offeredLanguages.includes(textLanguage)) captureState = 'addable';
  else captureState = 'unsupported';

  return {
    profile,
    targetLanguage: profile?.targetLanguage ?? null,
    textLanguage,
    captureState,
    stateLanguage: captureState === 'ready' ? null : textLanguage,
    canChange: active.length > 1,
  };
}

/** After a language was added, the profile the follow-up lookup must use: the new one of that language. */
export function profileForLanguage<P extends DestinationProfile>(
  profiles: readonly P[] | null | undefined,
  language: string,
): P | null {
  return activeProfilesOf(profiles).find((profile) => profile.targetLanguage === language) ?? null;
}

export interface CaptureStateCopy {
  body: string | null;
  action: string | null;
  isActionable: boolean;
}

/** Looks a key up in the "share" message table. */
export type ShareTranslate = (key: string, options?: Record<string, unknown>) => string;

/** The notice and button texts of a capture state. */
export function describeCaptureState(
  destination: Pick<CaptureDestinationInfo, 'captureState' | 'stateLanguage'>,
  translate: ShareTranslate,
): CaptureStateCopy {
  const { captureState, stateLanguage } = destination;
  if (captureState === 'ready') return { body: null, action: null, isActionable: false };
  if (!stateLanguage) {
    return {
      body: translate('captureState.unsupportedUnknownBody'),
      action: translate('captureState.unsupportedAction'),
      isActionable: false,
    };
  }
  const language = translate(`destination.language.${stateLanguage}`);
  if (captureState === 'addable') {
    return {
      body: translate('captureState.addBody', { language }),
      action: translate('captureState.addAction', { language }),
      isActionable: true,
    };
  }
  return {
    body: translate('captureState.unsupportedBody', { language }),
    action: translate('captureState.unsupportedAction'),
    isActionable: false,
  };
}
