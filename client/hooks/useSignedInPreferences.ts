import { useAuth } from '@/api/auth';
import { apiClient, type ApiClient } from '@/api/core';
import { usePreferences, type Preferences } from '@/api/account';

export interface SignedInPreferences {
  signedIn: boolean;
  preferences: Preferences | undefined;
}

/** The signed-in learner's preferences; nothing is asked of the service while signed out. */
export function useSignedInPreferences(client: ApiClient = apiClient): SignedInPreferences {
  const { user } = useAuth();
  const signedIn = user !== null;
  const { data } = usePreferences(client, { enabled: signedIn });
  return { signedIn, preferences: signedIn ? data : undefined };
}
