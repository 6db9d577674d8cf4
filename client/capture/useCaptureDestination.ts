import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient, type ApiClient } from '../api/core';
import {
  LEARNING_PROFILES_QUERY_KEY,
  useLearningProfiles,
  useOnboardingOptions,
  useSwitchLearningProfileMutation,
  type LearningProfile,
} from '../api/account';
import {
  describeCaptureState,
  profileForLanguage,
  resolveCaptureDestination,
  type CaptureDestinationInfo,
  type CaptureStateCopy,
} from './destination';
import { isLanguageDetectorLoaded, loadLanguageDetector } from './language';

export interface CaptureDestination extends CaptureDestinationInfo<LearningProfile> {
  /**
   * Runs the state's action: for an "addable" text, adds its language as the learner's target
   * language, then calls the follow-up with the profile of that language.
   */
  resolveState: (followUp?: (profile: LearningProfile | null) => void) => Promise<void>;
  isResolvingState: boolean;
}

/**
 * Whether the language identifier is there; it is fetched once there is text. While it is on
 * its way the destination is decided as for a text whose language cannot be told.
 */
function useLanguageDetector(hasText: boolean): boolean {
  const [loaded, setLoaded] = useState(isLanguageDetectorLoaded);
  useEffect(() => {
    if (!hasText || loaded) return;
    let current = true;
    loadLanguageDetector().then(
      () => {
        if (current) setLoaded(true);
      },
      (error: unknown) => console.error('[capture] the language identifier could not be loaded', error),
    );
    return () => {
      current = false;
    };
  }, [hasText, loaded]);
  return loaded;
}

/** Which learning profile a captured text goes to, and whether it can be looked up. */
export function useCaptureDestination(text: string, client: ApiClient = apiClient): CaptureDestination {
  const queryClient = useQueryClient();
  const profiles = useLearningProfiles(client);
  const options = useOnboardingOptions(client);
  const switchProfile = useSwitchLearningProfileMutation(client);
  const { refetch: refetchProfiles } = profiles;

  // A profile added in the main window must be seen by the next capture.
  useEffect(() => {
    if (text.trim()) void refetchProfiles();
  }, [text, refetchProfiles]);

  const offeredLanguages = useMemo(
    () => options.data?.targetLanguages?.map((option) => option.code),
    [options.data],
  );
  const detectorLoaded = useLanguageDetector(text.trim() !== '');
  const info = useMemo(
    () => resolveCaptureDestination({ text, profiles: profiles.data, offeredLanguages }),
    // The identifier's arrival changes what the same text resolves to.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [text, profiles.data, offeredLanguages, detectorLoaded],
  );

  const { mutateAsync: switchTo } = switchProfile;
  const resolveState = useCallback(
    async (followUp?: (profile: LearningProfile | null) => void) => {
      const language = info.textLanguage;
      if (info.captureState !== 'addable' || !language) return;
      try {
        await switchTo(language);
      } catch {
        return;
      }
      // The lookup must go to the profile just added, not the one shown before the switch.
      const refreshed = queryClient.getQueryData<LearningProfile[]>(LEARNING_PROFILES_QUERY_KEY);
      followUp?.(profileForLanguage(refreshed, language) ?? info.profile);
    },
    [info, switchTo, queryClient],
  );

  return { ...info, resolveState, isResolvingState: switchProfile.isPending };
}

/** The notice and button texts of a destination's capture state, in the interface language. */
export function useCaptureStateCopy(
  destination: Pick<CaptureDestinationInfo, 'captureState' | 'stateLanguage'>,
): CaptureStateCopy {
  const { t } = useTranslation('share');
  const { captureState, stateLanguage } = destination;
  return useMemo(
    () => describeCaptureState({ captureState, stateLanguage }, (key, values) => String(t(key, values))),
    [captureState, stateLanguage, t],
  );
}
