import { useParams } from 'react-router';
import { DialogueScreen } from '@/dialogues';

export default function DialogueByIdRoute() {
  const { id } = useParams();
  return <DialogueScreen id={id} />;
}
