import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function ProtectedVocabularysRoute() {
  return <PlaceholderScreen route="(protected)/vocabularys" />;
}
