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
import { afterNextPaint } from '@/hooks/afterNextPaint';
import { awaitsLanguageDetector } from './language';
import { isLanguageDetectorLoaded, loadLanguageDetector } from './languageDetector';

export interface CaptureDestination extends CaptureDestinationInfo<LearningProfile> {
  /**
   * Runs the state's action: for an "addable" text, adds its language as the learner's target
   * language, then calls the follow-up with the profile of that language.
   */
  resolveState: (followUp?: (profile: LearningProfile | null) => void) => Promise<void>;
  isResolvingState: boolean;
  /**
   * The text's language waits for the language identifier: until it is told, the destination
   * and the state are not final, and nothing may be looked up or added.
   */
  isDetectingLanguage: boolean;
}

/**
 * Whether the text's language still waits for the language identifier, which is fetched once
 * a text needs it and is on screen. A failed fetch decides the text as one whose language cannot be told (the
 * learner can still look it up); the next text tries the fetch again.
 */
function useLanguageDetector(text: string): boolean {
  const [loaded, setLoaded] = useState(isLanguageDetectorLoaded);
  const [failedFor, setFailedFor] = useState<string | null>(null);
  const waiting = !loaded && awaitsLanguageDetector(text);
  useEffect(() => {
    if (!waiting || failedFor === text) return;
    let current = true;
    // Its fetch and parse wait until the text's words are on screen.
    const cancel = afterNextPaint(() => {
      loadLanguageDetector().then(
        () => {
          if (current) setLoaded(true);
        },
        (error: unknown) => {
          console.error('[capture] the language identifier could not be loaded', error);
          if (current) setFailedFor(text);
        },
      );
    });
    return () => {
      current = false;
      cancel();
    };
  }, [waiting, failedFor, text]);
  return waiting && failedFor !== text;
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
  const isDetectingLanguage = useLanguageDetector(text);
  const info = useMemo(
    () => resolveCaptureDestination({ text, profiles: profiles.data, offeredLanguages }),
    // The identifier's arrival changes what the same text resolves to.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [text, profiles.data, offeredLanguages, isDetectingLanguage],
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

  return { ...info, resolveState, isResolvingState: switchProfile.isPending, isDetectingLanguage };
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
